#pragma once

#include "messaging/Medal.h"

// A run that reached the last ring.
struct RunResult {
    float seconds = 0.0f; // the run's time
    bool newBest = false; // the first finished run, or faster than the best before it
    Medal medal = Medal::None;
    bool newMedal = false; // a better medal than any before on the course
};
