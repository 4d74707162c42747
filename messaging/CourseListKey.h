#pragma once

#include <cstdint>

// A key of the course list while it shows (PlayMode says whether it does).
enum class CourseListKey : std::uint8_t {
    Up,     // the cursor one course up
    Down,   // and down
    Choose, // fly the course under the cursor from its start line
};
