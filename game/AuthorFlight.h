#pragma once

#include "game/Course.h"
#include "game/RunRecording.h"

#include <optional>

// A course's author's time and run as the game's autopilot flies them: through the game, tick by
// tick from the first tick, the best time the game records at the finish and the run its ghost
// replays. The shipped courses' files were made by the same flight, so the two agree.
struct AuthorFlight {
    float seconds = 0.0f;
    RunRecording run;
};

// Flies `course` as a course of its own (no author's time or run of its own takes part); none if
// the autopilot does not finish within `ticksAllowed` ticks.
std::optional<AuthorFlight> flyAsAuthor(Course course, int ticksAllowed);
