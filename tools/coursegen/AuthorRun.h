#pragma once

#include "game/Course.h"

namespace coursegen {

// The course with its author's run: the game's autopilot flies it through the game, tick by tick
// from the first tick, as ShippedCourseFlightTest does. The author's time is the best time the
// game records at the finish; the run is the one its ghost would replay. Throws
// std::runtime_error if the autopilot does not finish within a minute and a half.
Course withAuthorRun(Course course);

} // namespace coursegen
