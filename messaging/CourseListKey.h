#pragma once

#include <cstdint>

// A key of the course list, as the input step reads it.
enum class CourseListKey : std::uint8_t {
    Open,   // the courses key: the game pauses and the list shows, on the course flown now
    Up,     // the cursor one course up
    Down,   // and down
    Choose, // fly the course under the cursor from its start line
    Close,  // back to the run, as it was
};
