#include "game/Replay.h"

#include <gtest/gtest.h>

#include <ostream>

namespace {

// A run of `ticks` ticks flown straight along +z one unit a tick, from z = `start`.
RunRecording straightRun(int ticks, float start = 0.0f)
{
    RunRecording run;
    run.start(Transform{glm::mat4{1.0f}, {0.0f, 0.0f, start}, glm::vec3{1.0f}});
    for (int tick = 1; tick <= ticks; ++tick)
        run.recordTick(Transform{glm::mat4{1.0f}, {0.0f, 0.0f, start + static_cast<float>(tick)}, glm::vec3{1.0f}});
    return run;
}

struct SpeedCase {
    const char* name;
    int slower; // steps down from 1 (negative: up)
    double speed;
};

void PrintTo(const SpeedCase& speedCase, std::ostream* out)
{
    *out << speedCase.name;
}

class ReplaySpeed : public testing::TestWithParam<SpeedCase> {};

// At each speed a game tick moves the flyer that many recorded ticks, between them where the speed
// is a fraction: at 1/4 four game ticks take it from one recorded tick to the next.
TEST_P(ReplaySpeed, EachGameTickMovesTheFlyerBySpeedRecordedTicks)
{
    Replay replay{straightRun(40), {}};
    for (int step = 0; step < GetParam().slower; ++step)
        replay.slower();
    for (int step = 0; step > GetParam().slower; --step)
        replay.faster();
    ASSERT_EQ(replay.speed(), GetParam().speed);
    for (int tick = 1; tick <= 8; ++tick) {
        replay.tick();
        EXPECT_FLOAT_EQ(replay.flyer().position.z, static_cast<float>(tick * GetParam().speed)) << "game tick " << tick;
    }
}

INSTANTIATE_TEST_SUITE_P(Speeds, ReplaySpeed,
                         testing::Values(SpeedCase{"Quarter", 2, 0.25}, SpeedCase{"Half", 1, 0.5},
                                         SpeedCase{"Whole", 0, 1.0}, SpeedCase{"Double", -1, 2.0},
                                         SpeedCase{"Fourfold", -2, 4.0}, SpeedCase{"NoSlowerThanAQuarter", 5, 0.25},
                                         SpeedCase{"NoFasterThanFourfold", -5, 4.0}),
                         [](const auto& caseInfo) { return std::string{caseInfo.param.name}; });

TEST(Replay, PlayHoldsTheLastTickAtTheEnd)
{
    Replay replay{straightRun(10), {}};
    replay.faster();
    replay.faster();
    for (int tick = 0; tick < 5; ++tick)
        replay.tick();
    EXPECT_TRUE(replay.isAtEnd());
    EXPECT_EQ(replay.place(), 10.0);
    EXPECT_EQ(replay.flyer().position.z, 10.0f);
}

// Scrubbing moves at 4x whatever the speed, paused or not, and stops at either end; a paused
// replay does not move otherwise.
TEST(Replay, ScrubbingStopsAtEitherEndAndPausingHolds)
{
    Replay replay{straightRun(10), {}};
    replay.slower();
    replay.tick(+1);
    EXPECT_EQ(replay.place(), 4.0);
    replay.setPaused(true);
    replay.tick();
    EXPECT_EQ(replay.place(), 4.0) << "paused";
    replay.tick(-1);
    replay.tick(-1);
    EXPECT_EQ(replay.place(), 0.0) << "back to tick 0 and no further";
    EXPECT_EQ(replay.flyer().position.z, 0.0f);
    for (int tick = 0; tick < 4; ++tick)
        replay.tick(+1);
    EXPECT_EQ(replay.place(), 10.0) << "forward to the end and no further";
}

TEST(Replay, TheGhostFliesAtTheSameTickAndHoldsItsEnd)
{
    Replay withGhost{straightRun(10), straightRun(4, 100.0f)};
    withGhost.tick();
    withGhost.tick();
    ASSERT_TRUE(withGhost.ghost());
    EXPECT_EQ(withGhost.ghost()->position.z, 102.0f);
    for (int tick = 0; tick < 6; ++tick)
        withGhost.tick();
    EXPECT_EQ(withGhost.ghost()->position.z, 104.0f) << "its run was shorter: it waits at its end";
    EXPECT_FALSE(Replay(straightRun(10), {}).ghost());
}

} // namespace
