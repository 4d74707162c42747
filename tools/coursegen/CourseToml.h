#pragma once

#include "game/Course.h"

#include <string>

namespace coursegen {

// The course file of a course: every number written with the fewest digits the game's reader
// (parseCourse) turns back into the very same float, angles in degrees.
std::string courseToml(const Course& course);

} // namespace coursegen
