#pragma once

#include "game/Course.h"

#include <string>
#include <vector>

namespace coursegen {

// A shipped course as the tool writes it: the course with its author's run (withAuthorRun), the
// text of assets/courses/<id>.toml and the bytes of <id>.run.
struct ShippedCourse {
    Course course;
    std::string toml;
    std::string run;
};

// The built-in course, then the designed ones.
std::vector<ShippedCourse> shippedCourses();

} // namespace coursegen
