#include "game/AutopilotFlight.h"
#include "game/CourseFile.h"
#include "game/CourseReach.h"
#include "game/GameState.h"

#include "messaging/MessageBus.h"
#include "support/NullLog.h"

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <iostream>
#include <set>
#include <string>

namespace {

constexpr int ticksAllowed = 90 * GameState::ticksPerSecond; // a minute and a half of game time

// A shipped course and how long the autopilot, a good pilot, may take over it.
struct ShippedCourse {
    const char* id;
    double fastestSeconds;
    double slowestSeconds;
};

// The built-in course is a short one; the others are meant for 20 to 60 s.
const ShippedCourse shippedCourses[] = {
    {"standard", 10.0, 20.0},   {"corkscrew-column", 20.0, 60.0}, {"gate-slalom", 20.0, 60.0},
    {"lazy-eight", 20.0, 60.0}, {"falcon-stoop", 20.0, 60.0},
};

void PrintTo(const ShippedCourse& course, std::ostream* out)
{
    *out << course.id;
}

const std::filesystem::path courseFolder{"assets/courses"};

TEST(ShippedCourses, EveryCourseFileIsInTheTable)
{
    std::set<std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator{courseFolder})
        if (entry.path().extension() == ".toml")
            files.insert(entry.path().stem().string());
    std::set<std::string> listed;
    for (const ShippedCourse& course : shippedCourses)
        listed.insert(course.id);
    EXPECT_EQ(files, listed);
}

struct Flight {
    int ticks = 0;         // from the start to the tick that passed the last ring; 0 if it never did
    float farthest = 0.0f; // the flyer's greatest distance from the sky's middle
};

// The course flown the way the application drives the game, the autopilot at the controls from
// the first tick, until the finishing reset puts the clock back to zero.
Flight fly(const Course& course)
{
    MessageBus bus;
    GameState game{&bus, nullLog(), course, false};
    AutopilotFlight autopilot{&bus, game};
    game.startCourse();
    Flight flight;
    const int flown = autopilot.flyRun(ticksAllowed, 0, [&] {
        if (game.runTicks() != 0) // not the finishing reset's start line
            flight.farthest = std::max(flight.farthest, glm::length(game.player().transform().position));
        return true;
    });
    if (game.runTicks() == 0)
        flight.ticks = flown;
    return flight;
}

class ShippedCourseFlight : public ::testing::TestWithParam<ShippedCourse> {};

// Every shipped course reads, can be reached ring by ring at the flyer's turn rate, keeps its rings
// well apart (five ring widths), and the autopilot flies it to the finish inside the sky dome in
// the time its design means.
TEST_P(ShippedCourseFlight, ReadsReachesAndFliesToTheFinishInTime)
{
    const ShippedCourse& shipped = GetParam();
    std::string error;
    const std::optional<Course> course = readCourseFile(courseFolder / (std::string{shipped.id} + ".toml"), error);
    ASSERT_TRUE(course) << error;
    EXPECT_GE(course->rings.size(), 12u);
    EXPECT_LE(course->rings.size(), 40u);
    EXPECT_EQ(CourseReach::check(*course), std::nullopt);
    for (std::size_t a = 0; a < course->rings.size(); ++a)
        for (std::size_t b = a + 1; b < course->rings.size(); ++b)
            EXPECT_GE(glm::distance(course->rings[a].position, course->rings[b].position), 10.0f * ringRadius)
                << "rings " << a << " and " << b;

    const Flight flight = fly(*course);
    ASSERT_GT(flight.ticks, 0) << "not finished within " << ticksAllowed << " ticks";
    const double seconds = static_cast<double>(flight.ticks) / GameState::ticksPerSecond;
    std::cout << shipped.id << ": " << course->rings.size() << " rings, " << flight.ticks << " ticks (" << seconds
              << " s), least slack " << CourseReach::leastSlack(*course) << ", farthest " << flight.farthest << "\n";
    EXPECT_GE(seconds, shipped.fastestSeconds);
    EXPECT_LE(seconds, shipped.slowestSeconds);
    EXPECT_LT(flight.farthest, skyDomeRadius);
}

std::string testName(const ::testing::TestParamInfo<ShippedCourse>& info)
{
    std::string name = info.param.id;
    std::replace(name.begin(), name.end(), '-', '_');
    return name;
}

INSTANTIATE_TEST_SUITE_P(Shipped, ShippedCourseFlight, ::testing::ValuesIn(shippedCourses), testName);

} // namespace
