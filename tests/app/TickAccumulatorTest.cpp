#include "app/TickAccumulator.h"

#include "game/GameState.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

namespace {

constexpr std::int64_t ms = 1'000'000;
constexpr double tickNs = 1e9 / GameState::ticksPerSecond;

TEST(TickAccumulator, FirstFrameRunsOneTickAndShowsIt)
{
    TickAccumulator clock{GameState::ticksPerSecond};
    EXPECT_EQ(clock.advance(123'456 * ms), 1) << "however long the start took";
    EXPECT_EQ(clock.blend(), 1.0f);
    EXPECT_EQ(clock.frameTime(), GameState::tickTime);
}

struct Rate {
    const char* name;
    double framesPerSecond;
};

class DrawingRate : public testing::TestWithParam<Rate> {};

// Over ten seconds of frames at any rate the game runs 600 ticks, and every frame shows the
// moment of real time it is drawn at: the newest tick less the share of a tick the
// simulation is ahead (within the 2 % of a tick the game may lag before a tick is due).
TEST_P(DrawingRate, TicksFollowRealTimeAndFramesShowTheirMoment)
{
    const double periodNs = 1e9 / GetParam().framesPerSecond;
    TickAccumulator clock{GameState::ticksPerSecond};
    const std::int64_t start = 5'000 * ms;
    int ticks = clock.advance(start); // the first frame is one tick in
    for (int frame = 1; frame <= static_cast<int>(10.0 * GetParam().framesPerSecond); ++frame) {
        const std::int64_t now = start + std::llround(frame * periodNs);
        const int frameTicks = clock.advance(now);
        ticks += frameTicks;
        EXPECT_LE(frameTicks, 2 + static_cast<int>(periodNs / tickNs));
        const double shown = ticks - 1.0 + clock.blend(); // in ticks, the first frame at 1
        const double real = 1.0 + static_cast<double>(now - start) / tickNs;
        ASSERT_NEAR(shown, real, 0.021) << "frame " << frame;
        EXPECT_NEAR(clock.frameTime(), periodNs / 1e6, 1e-3);
    }
    EXPECT_NEAR(ticks, 601, 1);
}

INSTANTIATE_TEST_SUITE_P(Rates, DrawingRate,
                         testing::Values(Rate{"13fps", 13.0}, Rate{"30fps", 30.0}, Rate{"60fps", 60.0},
                                         Rate{"75fps", 75.0}, Rate{"144fps", 144.0}, Rate{"59fps", 59.0}),
                         [](const auto& caseInfo) { return std::string{caseInfo.param.name}; });

TEST(TickAccumulator, AtTheTickRateEveryFrameRunsOneTickAndShowsTheNewestDespiteJitter)
{
    TickAccumulator clock{GameState::ticksPerSecond};
    clock.advance(0);
    // A paced frame wakes up to a tenth of a millisecond late, differently each time.
    const std::int64_t lateness[] = {0, 100'000, 30'000, 90'000, 0, 60'000, 10'000, 100'000};
    for (int frame = 1; frame <= 600; ++frame) {
        const std::int64_t now = std::llround(frame * tickNs) + lateness[frame % 8];
        ASSERT_EQ(clock.advance(now), 1) << "frame " << frame;
        ASSERT_EQ(clock.blend(), 1.0f) << "frame " << frame;
    }
}

TEST(TickAccumulator, LeftoverTimeIsCarriedToTheNextFrame)
{
    TickAccumulator clock{GameState::ticksPerSecond};
    clock.advance(0);
    // Frames of one and a half ticks: two ticks, then one, then two ...
    std::vector<int> ticks;
    std::vector<float> blends;
    for (int frame = 1; frame <= 4; ++frame) {
        ticks.push_back(clock.advance(std::llround(frame * 1.5 * tickNs)));
        blends.push_back(clock.blend());
    }
    EXPECT_EQ(ticks, (std::vector<int>{2, 1, 2, 1}));
    EXPECT_EQ(blends, (std::vector<float>{0.5f, 1.0f, 0.5f, 1.0f}));

    // Frames shorter than a tick: a tick runs when the clock passes the newest one; until then
    // frames only move the picture toward it.
    EXPECT_EQ(clock.advance(std::llround(6.4 * tickNs)), 1);
    EXPECT_NEAR(clock.blend(), 0.4f, 1e-6f);
    EXPECT_EQ(clock.advance(std::llround(6.8 * tickNs)), 0);
    EXPECT_NEAR(clock.blend(), 0.8f, 1e-6f);
    EXPECT_EQ(clock.advance(std::llround(7.2 * tickNs)), 1);
    EXPECT_NEAR(clock.blend(), 0.2f, 1e-6f);
}

TEST(TickAccumulator, AStallRunsAQuarterSecondAndNoBurstAfterIt)
{
    TickAccumulator clock{GameState::ticksPerSecond};
    clock.advance(0);
    EXPECT_EQ(clock.advance(std::llround(0.5 * tickNs)), 1); // half a tick ahead of the clock
    // Two seconds in a debugger: 15 ticks, the rest is dropped ...
    const std::int64_t stalled = 2'000 * ms;
    EXPECT_EQ(clock.advance(stalled), TickAccumulator::maxTicksPerFrame);
    EXPECT_EQ(clock.frameTime(), 250.0f);
    EXPECT_NEAR(clock.blend(), 0.5f, 1e-6f) << "the half tick from before the stall is kept";
    // ... and the game carries on at its pace, without rushing to catch up.
    for (int frame = 1; frame <= 5; ++frame)
        EXPECT_EQ(clock.advance(stalled + std::llround(frame * tickNs)), 1);
    // A stall just under the cap is run in full.
    const std::int64_t later = stalled + 10 * 17 * ms;
    EXPECT_EQ(clock.advance(later), 5);
    EXPECT_EQ(clock.advance(later + 200 * ms), 12);
}

TEST(TickAccumulator, AClockReadingFromBeforeThePreviousFrameRunsNothing)
{
    TickAccumulator clock{GameState::ticksPerSecond};
    clock.advance(100 * ms);
    EXPECT_EQ(clock.advance(90 * ms), 0);
    EXPECT_EQ(clock.frameTime(), 0.0f);
    EXPECT_EQ(clock.blend(), 1.0f);
}

} // namespace
