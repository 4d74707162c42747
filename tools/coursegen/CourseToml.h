#pragma once

#include "game/Course.h"

#include <string>
#include <string_view>

namespace coursegen {

// The course file of a course: every number written with the fewest digits the game's reader
// (parseCourse) turns back into the very same float, angles in degrees. The first line says where
// the course comes from ("the built-in course"); `character`, when given, is a second comment line.
// The author's time is written when the course has one.
std::string courseToml(const Course& course, std::string_view origin = "the built-in course",
                       std::string_view character = {});

} // namespace coursegen
