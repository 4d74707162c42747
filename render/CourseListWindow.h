#pragma once

#include <cstddef>

// The rows of the course list that show when it holds more than fit: the chosen row always among
// them, as near the middle as the ends allow. A line above and below says how many more there are,
// and takes the place of a row.
struct CourseListWindow {
    std::size_t first = 0; // the first row shown
    std::size_t count = 0; // rows shown
    std::size_t above = 0; // rows hidden above, and below
    std::size_t below = 0;

    // `rows` in all, the `chosen` one (less than rows, or any when there are none), and `lines`
    // lines of room for rows and the lines that say there are more (at least 3).
    static CourseListWindow of(std::size_t rows, std::size_t chosen, std::size_t lines);
};
