/*
 * Checks which rows of a list are shown when only a limited number of lines fit. Each case is
 * compared field by field with its expected window, then held to rules that apply to any input, so
 * a mistyped expectation is likely to fail too.
 */
#include "render/CourseListWindow.h"

#include <gtest/gtest.h>

#include <ostream>

namespace {

// `chosen` counts from zero and is below `rows`, except in the empty list, where both are 0.
struct Case {
    std::size_t rows;
    std::size_t chosen;
    std::size_t lines;
    CourseListWindow expected;
};

void PrintTo(const Case& shown, std::ostream* os)
{
    *os << shown.rows << " rows, row " << shown.chosen << " chosen, " << shown.lines << " lines";
}

class CourseListWindowTest : public testing::TestWithParam<Case> {};

// What fits shows whole; more than fits shows the window of rows around the chosen one and a line
// for each end with rows hidden beyond it, every line within the room given.
TEST_P(CourseListWindowTest, ShowsTheChosenRowWithinTheLinesThatFit)
{
    const Case& c = GetParam();
    const CourseListWindow shown = CourseListWindow::of(c.rows, c.chosen, c.lines);
    EXPECT_EQ(shown.first, c.expected.first);
    EXPECT_EQ(shown.count, c.expected.count);
    EXPECT_EQ(shown.above, c.expected.above);
    EXPECT_EQ(shown.below, c.expected.below);
    EXPECT_EQ(shown.above + shown.count + shown.below, c.rows) << "every row shown or counted";
    // Each comparison adds one line for an end with hidden rows: 45 rows with row 8 chosen give 15
    // + 1 + 1 = 17.
    EXPECT_LE(shown.count + (shown.above > 0) + (shown.below > 0), c.lines);
    // An empty list has no row that could contain the chosen index.
    if (c.rows > 0) {
        EXPECT_GE(c.chosen, shown.first);
        EXPECT_LT(c.chosen, shown.first + shown.count);
    }
}

// The cases sit on both sides of each change: row 7 of 45 still fits the 16 rows at the top, while
// row 8 needs both end lines and leaves 15.
INSTANTIATE_TEST_SUITE_P(Cases, CourseListWindowTest,
                         testing::Values(Case{0, 0, 17, {0, 0, 0, 0}}, Case{5, 4, 17, {0, 5, 0, 0}},
                                         Case{17, 16, 17, {0, 17, 0, 0}}, Case{18, 0, 17, {0, 16, 0, 2}},
                                         Case{45, 7, 17, {0, 16, 0, 29}}, Case{45, 8, 17, {1, 15, 1, 29}},
                                         Case{45, 30, 17, {23, 15, 23, 7}}, Case{45, 36, 17, {29, 15, 29, 1}},
                                         Case{45, 37, 17, {29, 16, 29, 0}}, Case{45, 38, 17, {29, 16, 29, 0}},
                                         Case{45, 44, 17, {29, 16, 29, 0}}, Case{45, 22, 3, {22, 1, 22, 22}},
                                         Case{4, 0, 3, {0, 2, 0, 2}}, Case{4, 3, 3, {2, 2, 2, 0}}));

} // namespace
