#include "game/CourseReach.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

TEST(CourseReach, TightestTurnIsTopSpeedOverTheTurnRate)
{
    EXPECT_DOUBLE_EQ(CourseReach::tightestTurn, 45.0) << "1.5 units a tick at 2 rad/s";
    EXPECT_FLOAT_EQ(static_cast<float>(CourseReach::allowance), 3.1f) << "the ring's radius";
}

struct Leg {
    const char* what;
    glm::vec3 to; // from the origin, heading along +Z
    bool reachable;
};

// A flyer at the origin heading along +Z turns no tighter than about the points (+-45, 0, 0) or
// (0, +-45, 0); a ring may sit up to the allowance inside that circle.
const Leg legs[] = {
    {"straight ahead", {0.0f, 0.0f, 10.0f}, true},
    {"a quarter turn at the tightest radius", {45.0f, 0.0f, 45.0f}, true},
    {"across the whole turning circle", {90.0f, 0.0f, 0.0f}, true},
    {"beside, in by the allowance", {3.1f, 0.0f, 0.0f}, true},
    {"beside, in by more than the allowance", {3.2f, 0.0f, 0.0f}, false},
    {"a hairpin to the side", {30.0f, 0.0f, -10.0f}, false},
    {"straight up", {0.0f, 60.0f, 0.0f}, false},
    {"well behind, after a loop", {0.0f, 0.0f, -30.0f}, true},
};

TEST(CourseReach, RingOutsideTheTightestTurnIsReachable)
{
    for (const Leg& leg : legs) {
        const double slack = CourseReach::slack(glm::vec3{0.0f}, glm::vec3{0.0f, 0.0f, 1.0f}, leg.to);
        EXPECT_EQ(slack >= 0.0, leg.reachable) << leg.what << ": slack " << slack;
    }
}

Course courseThrough(std::initializer_list<RingPlacement> rings)
{
    return Course{"test", "Test", rings, glm::vec3{0.0f, 100.0f, -60.0f}, 0.0f};
}

struct Layout {
    const char* what;
    Course course;
    std::optional<std::string> problem;
};

// Two rings straight ahead, then a third: back and close beside the second (a hairpin no flyer at
// top speed can make), far enough to the side to turn to, or ahead with the middle ring turned
// across the way.
TEST(CourseReach, RejectsTheFirstLegTooTightToFly)
{
    const Layout layouts[] = {
        {"a hairpin",
         courseThrough({{{0.0f, 100.0f, 0.0f}, 0.0f}, {{0.0f, 100.0f, 60.0f}, 0.0f}, {{20.0f, 100.0f, 40.0f}, 0.0f}}),
         "ring 2 lies 9.88 units inside the tightest turn from ring 1"},
        {"a wide turn back",
         courseThrough({{{0.0f, 100.0f, 0.0f}, 0.0f}, {{0.0f, 100.0f, 60.0f}, 0.0f}, {{100.0f, 100.0f, 40.0f}, 0.0f}}),
         std::nullopt},
        {"a ring across the way",
         courseThrough(
             {{{0.0f, 100.0f, 0.0f}, 0.0f}, {{0.0f, 100.0f, 60.0f}, 1.5707964f}, {{0.0f, 100.0f, 120.0f}, 0.0f}}),
         "ring 1 lies 26.90 units inside the tightest turn from ring 0"},
        {"the built-in course", standardCourse, std::nullopt},
    };
    for (const Layout& layout : layouts)
        EXPECT_EQ(CourseReach::check(layout.course), layout.problem) << layout.what;
    EXPECT_NEAR(CourseReach::leastSlack(standardCourse), 6.86, 0.01)
        << "the legs into ring 1 and ring 12 are its tightest";
}

} // namespace
