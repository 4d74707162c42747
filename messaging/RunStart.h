#pragma once

#include <cstdint>

// Why a run started: everything that was on the course jumps back to the start line.
enum class RunStart : std::uint8_t {
    CourseStart, // the course was just built
    Reset,       // the player gave up the run
    Finish,      // the last ring ended the run before (RunFinished came first)
    Replay,      // a replay starts: the flyer and the ghost jump to the recorded run's start
};
