#pragma once

#include "game/Course.h"

#include <string>
#include <vector>

namespace coursegen {

// A course as designed: the course itself and a line on its character, written at the head of
// its file.
struct CourseDesign {
    Course course;
    std::string character;
};

// The designed courses, each made from a few numbers: the rings along a curve in flying order,
// every ring turned to face the way from the ring before it to the ring after it (the start before
// the first; the last faces the way from the one before it).
std::vector<CourseDesign> courseDesigns();

} // namespace coursegen
