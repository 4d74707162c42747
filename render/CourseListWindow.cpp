#include "render/CourseListWindow.h"

CourseListWindow CourseListWindow::of(std::size_t rows, std::size_t chosen, std::size_t lines)
{
    if (rows <= lines)
        return CourseListWindow{0, rows, 0, 0};
    // Between the two lines that say there are more, the chosen row in the middle of the rest;
    // near either end the window stops there, and that end's line is a row instead.
    const std::size_t between = lines - 2;
    const std::size_t beforeChosen = (between - 1) / 2;
    if (chosen <= beforeChosen)
        return CourseListWindow{0, lines - 1, 0, rows - (lines - 1)};
    const std::size_t first = chosen - beforeChosen;
    if (first + between >= rows)
        return CourseListWindow{rows - (lines - 1), lines - 1, rows - (lines - 1), 0};
    return CourseListWindow{first, between, first, rows - first - between};
}
