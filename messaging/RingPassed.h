#pragma once

// The target ring was flown through. The last ring of the course ends the run.
struct RingPassed {
    int ring = 0;      // its place in the course, from 0
    int ringCount = 0; // rings in the course

    bool isLast() const { return ring + 1 == ringCount; }
};
