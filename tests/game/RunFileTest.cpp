#include "game/RunFile.h"

#include "game/CourseFile.h"
#include "game/GameState.h"

#include "RunFileWriter.h"

#include "support/FixtureName.h"
#include <glm/ext/matrix_transform.hpp>

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

const std::string runs = "tests/game/data/runs/";

// The course of the run fixtures: two rings; its author's run (hop.run, as runs/good.run) flies
// three ticks from the start line toward -Z, one unit a tick, facing the way it flies.
Course hop()
{
    std::string error;
    std::optional<Course> course = readCourseFile("tests/game/data/library/runs/hop.toml", error);
    if (!course)
        throw std::runtime_error{error};
    return *course;
}

// A run that turns and moves at every tick, from the course's start line.
RunRecording windingRun(const Course& course, int ticks)
{
    RunRecording run;
    run.start(Transform{glm::rotate(glm::mat4{1.0f}, course.startYaw, glm::vec3{0.0f, 1.0f, 0.0f}), course.start,
                        glm::vec3{1.0f}});
    for (int tick = 1; tick <= ticks; ++tick) {
        const float t = static_cast<float>(tick);
        run.recordTick(Transform{glm::rotate(glm::mat4{1.0f}, t * 0.013f, glm::vec3{0.3f, 1.0f, -0.2f}),
                                 course.start + glm::vec3{0.1f * t, 0.01f * t * t, -0.7f * t}, glm::vec3{1.0f}});
    }
    for (std::size_t ring = 0; ring < course.rings.size(); ++ring)
        run.recordRing(static_cast<float>(ticks) * static_cast<float>(ring + 1) / GameState::ticksPerSecond / 3.0f);
    return run;
}

// Written and read back, the run is the same floats at every tick, in 48 bytes a tick after a
// little-endian head.
TEST(RunFile, ReadsBackEveryTickAndRingTimeBitForBit)
{
    Course course = hop();
    course.authorTime = 10.0f; // the time of the run's 600 ticks
    const RunRecording written = windingRun(course, 600);
    const std::filesystem::path path =
        std::filesystem::temp_directory_path() / ("vovu5-runfile-" + std::to_string(getpid()) + ".run");
    ASSERT_TRUE(coursegen::writeRunFile(path, written));
    const std::string bytes = coursegen::runFileBytes(written);
    EXPECT_EQ(bytes.size(), 20u + 4u * 2u + 48u * 601u);
    EXPECT_EQ(bytes.substr(0, 20), std::string("VOVU5RUN\1\0\0\0\2\0\0\0\x58\x02\0\0", 20));
    std::string error;
    const std::optional<RunRecording> read = readRunFile(path, course, error);
    std::filesystem::remove(path);
    ASSERT_TRUE(read) << error;
    EXPECT_EQ(error, "");
    ASSERT_EQ(read->tickCount(), 600);
    EXPECT_EQ(read->ringTimes(), written.ringTimes());
    for (std::int64_t tick = 0; tick <= 600; ++tick) {
        const Transform got = read->transformAt(tick);
        const Transform want = written.transformAt(tick);
        ASSERT_EQ(got.position, want.position) << "tick " << tick;
        ASSERT_EQ(got.rotation, want.rotation) << "tick " << tick;
    }
    EXPECT_EQ(coursegen::runFileBytes(*read), bytes);
}

// The fixture's numbers, as its bytes give them.
TEST(RunFile, ReadsTheFixtureRunsNumbers)
{
    std::string error;
    const std::optional<RunRecording> run = readRunFile(runs + "good.run", hop(), error);
    ASSERT_TRUE(run) << error;
    EXPECT_EQ(run->tickCount(), 3);
    EXPECT_EQ(run->ringTimes(), (std::vector<float>{1.0f / 30.0f, 0.05f}));
    EXPECT_EQ(run->transformAt(2).position, glm::vec3(0.0f, 100.0f, -2.0f));
    EXPECT_EQ(run->transformAt(3).rotation[2], glm::vec4(0.0f, 0.0f, -1.0f, 0.0f));
}

// A course need not have a run: no file, no run and nothing to say.
TEST(RunFile, AMissingFileGivesNoRunSilently)
{
    std::string error;
    EXPECT_FALSE(readRunFile(runs + "missing.run", hop(), error));
    EXPECT_EQ(error, "");
}

struct BrokenRun {
    const char* file;
    const char* what; // after "Course '<path>' has no author ghost: "
};

void PrintTo(const BrokenRun& run, std::ostream* out)
{
    *out << run.file;
}

class BrokenRunFile : public testing::TestWithParam<BrokenRun> {};

TEST_P(BrokenRunFile, GivesNoRunAndOneLineSayingWhat)
{
    const std::string path = runs + GetParam().file;
    std::string error;
    EXPECT_FALSE(readRunFile(path, hop(), error));
    EXPECT_EQ(error, "Course '" + path + "' has no author ghost: " + GetParam().what);
}

INSTANTIATE_TEST_SUITE_P(
    Table, BrokenRunFile,
    testing::Values(BrokenRun{"empty.run", "it is not a run file."},
                    BrokenRun{"not-a-run.run", "it is not a run file."},
                    BrokenRun{"head-cut.run", "it ends inside its head."},
                    BrokenRun{"version-2.run", "its version 2 is not one the game reads."},
                    BrokenRun{"absurd-ticks.run", "it holds 36001 ticks, more than a run may (36000)."},
                    BrokenRun{"no-ticks.run", "it holds no tick after the start."},
                    BrokenRun{"three-rings.run", "it holds 3 ring times for the course's 2 rings."},
                    BrokenRun{"truncated.run", "it ends before its last tick."},
                    BrokenRun{"trailing.run", "it goes on after its last tick."},
                    BrokenRun{"not-finite.run", "tick 2 holds a number that is not finite."},
                    BrokenRun{"ring-time-negative.run", "ring time 1 is not a time."},
                    BrokenRun{"ring-times-same.run", "ring time 2 (0.033 s) is not later than ring time 1 (0.033 s)."},
                    BrokenRun{"ring-times-fall.run", "ring time 2 (0.033 s) is not later than ring time 1 (0.050 s)."},
                    BrokenRun{"ring-time-after-end.run", "ring time 2 (0.100 s) comes after the run's end at 0.050 s."},
                    BrokenRun{"other-start.run", "it does not start at the course's start."},
                    BrokenRun{"", "it is not a file."}),
    [](const testing::TestParamInfo<BrokenRun>& param) { return fixtureName(param.param.file); });

// The fixture's run takes three ticks, 0.05 s: a course's author time may lie a tick either side of
// it, no further; a course without one takes the run as it is.
struct AuthorTime {
    const char* name;
    std::optional<float> seconds;
    const char* what; // after "Course '<path>' has no author ghost: "; empty where the run is taken
};

void PrintTo(const AuthorTime& time, std::ostream* out)
{
    *out << time.name;
}

class RunAuthorTime : public testing::TestWithParam<AuthorTime> {};

TEST_P(RunAuthorTime, IsTheRunsTimeWithinATick)
{
    Course course = hop();
    course.authorTime = GetParam().seconds;
    std::string error;
    const std::optional<RunRecording> run = readRunFile(runs + "good.run", course, error);
    const std::string what = GetParam().what;
    EXPECT_EQ(run.has_value(), what.empty());
    EXPECT_EQ(error, what.empty() ? "" : "Course '" + runs + "good.run' has no author ghost: " + what);
}

INSTANTIATE_TEST_SUITE_P(Table, RunAuthorTime,
                         testing::Values(AuthorTime{"same", 0.05f, ""}, AuthorTime{"none", std::nullopt, ""},
                                         AuthorTime{"a_tick_less", 2.0f / GameState::ticksPerSecond, ""},
                                         AuthorTime{"a_tick_more", 4.0f / GameState::ticksPerSecond, ""},
                                         AuthorTime{"a_tick_and_a_half_less", 1.5f / GameState::ticksPerSecond,
                                                    "its run takes 0.050 s where the course's author time is 0.025 s."},
                                         AuthorTime{"a_tick_and_a_half_more", 4.5f / GameState::ticksPerSecond,
                                                    "its run takes 0.050 s where the course's author time is 0.075 s."},
                                         AuthorTime{
                                             "ten_seconds", 10.0f,
                                             "its run takes 0.050 s where the course's author time is 10.000 s."}),
                         [](const testing::TestParamInfo<AuthorTime>& param) { return std::string{param.param.name}; });

} // namespace
