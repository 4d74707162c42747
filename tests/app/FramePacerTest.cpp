#include "app/FramePacer.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

constexpr std::int64_t ms = 1'000'000;

// Runs `frames` frames whose work takes `workNs` each, sleeping exactly until the pacer's
// deadline, and returns the clock at the end.
std::int64_t simulate(FramePacer& pacer, std::int64_t start, int frames, std::int64_t workNs)
{
    std::int64_t now = start;
    for (int i = 0; i < frames; ++i) {
        now += workNs;
        const std::int64_t next = pacer.nextFrameStart(now);
        now = std::max(now, next);
    }
    return now;
}

TEST(FramePacer, ShortWorkHoldsTheConfiguredRate)
{
    FramePacer pacer{16.666666f};
    pacer.start(0);
    const std::int64_t end = simulate(pacer, 0, 600, 2 * ms);
    EXPECT_NEAR(static_cast<double>(end), 600 * 16.666666e6, 1e6) << "600 frames take 10 s, not 5";
}

TEST(FramePacer, EveryFrameStartsOnePeriodAfterThePrevious)
{
    FramePacer pacer{20.0f};
    pacer.start(1000 * ms);
    EXPECT_EQ(pacer.nextFrameStart(1003 * ms), 1020 * ms);
    EXPECT_EQ(pacer.nextFrameStart(1021 * ms), 1040 * ms);
    // A slightly late frame keeps the schedule: the next one starts at once and the rate holds.
    EXPECT_EQ(pacer.nextFrameStart(1045 * ms), 1060 * ms);
}

TEST(FramePacer, NoCatchUpBurstAfterAStall)
{
    FramePacer pacer{20.0f};
    pacer.start(0);
    pacer.nextFrameStart(5 * ms);
    // One frame took half a second: the schedule restarts from now ...
    EXPECT_EQ(pacer.nextFrameStart(520 * ms), 520 * ms);
    // ... so the following frames are a full period apart again, not rushed.
    EXPECT_EQ(pacer.nextFrameStart(525 * ms), 540 * ms);
    EXPECT_EQ(pacer.nextFrameStart(545 * ms), 560 * ms);
}

} // namespace
