#include "render/RenderScaleController.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <tuple>
#include <vector>

namespace {

constexpr float frameTime = 1000.0f / 60.0f; // ms at 60 frames a second

// Feeds `frames` frames whose GL work costs `fullCostMs * scale^2 + fixedMs` at the scale the
// controller chose; returns the scale after each.
std::vector<float> run(RenderScaleController& controller, int frames, float fullCostMs, float fixedMs = 0.0f)
{
    std::vector<float> scales;
    for (int i = 0; i < frames; ++i) {
        const float s = controller.scale();
        scales.push_back(controller.update(fullCostMs * s * s + fixedMs, s));
    }
    return scales;
}

// How often the scale changed over the frames.
int changes(const std::vector<float>& scales)
{
    int count = 0;
    for (std::size_t i = 1; i < scales.size(); ++i)
        count += scales[i] != scales[i - 1] ? 1 : 0;
    return count;
}

struct SteadyLoad {
    float fullCostMs; // the frame's work at scale 1 that grows with the pixels
    float fixedMs;    // and the part that does not

    float costMs(float scale) const { return fullCostMs * scale * scale + fixedMs; }
    // The scale at which a frame costs `share` of the frame time.
    float scaleCosting(float share) const { return std::sqrt((share * frameTime - fixedMs) / fullCostMs); }
};

// Each frame's cost times a factor in [1 - spread, 1 + spread], from a fixed sequence: the same
// runs on every machine.
class Jitter {
public:
    explicit Jitter(float spreadShare) : spread{spreadShare} {}
    float next()
    {
        state = state * 1664525u + 1013904223u;
        return 1.0f + spread * (static_cast<float>(state >> 8) / 8388608.0f - 1.0f);
    }

private:
    float spread;
    std::uint32_t state = 12345u;
};

std::vector<float> run(RenderScaleController& controller, int frames, SteadyLoad load, Jitter& jitter)
{
    std::vector<float> scales;
    for (int i = 0; i < frames; ++i) {
        const float s = controller.scale();
        scales.push_back(controller.update(load.costMs(s) * jitter.next(), s));
    }
    return scales;
}

// Where a steady load without noise comes to rest below 1: at the aim (a drop lands within 3 % of
// it) or at the climb mark.
constexpr float restLowShare = 0.97f * RenderScaleController::aimShare;
constexpr float restHighShare = std::max(1.03f * RenderScaleController::aimShare, RenderScaleController::climbShare);

TEST(RenderScaleControllerTest, StaysAtFullScaleOnAMachineThatKeepsUp)
{
    // Every frame just under the late mark, with a few spikes that are never three in a row.
    RenderScaleController controller{frameTime};
    for (int i = 0; i < 2000; ++i) {
        const bool spike = i % 7 == 0 || i % 7 == 1;
        EXPECT_EQ(controller.update(spike ? 3.0f * frameTime : 0.89f * frameTime, controller.scale()), 1.0f)
            << "frame " << i;
    }
}

TEST(RenderScaleControllerTest, StepsDownAfterThreeLateFramesByTheMeasuredCost)
{
    RenderScaleController controller{frameTime};
    EXPECT_EQ(controller.update(4.0f * frameTime, controller.scale()), 1.0f);
    EXPECT_EQ(controller.update(5.0f * frameTime, controller.scale()), 1.0f);
    // Nothing known of a fixed part yet, so all of it scales: the cheapest of the three (4 frame
    // times) comes down to 0.75 of one.
    const float scale = controller.update(4.5f * frameTime, controller.scale());
    EXPECT_NEAR(scale, std::sqrt(0.75f / 4.0f), 1e-5f);
    // The frames still in flight at full scale arrive afterwards: they say nothing of the new one.
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(controller.update(4.0f * frameTime, 1.0f), scale);
    // A late frame between others starts the count again.
    RenderScaleController interrupted{frameTime};
    for (float work : {2.0f, 2.0f, 0.8f, 2.0f, 2.0f})
        EXPECT_EQ(interrupted.update(work * frameTime, interrupted.scale()), 1.0f);
}

TEST(RenderScaleControllerTest, StepsUpSlowlyAfterARunOfEarlyFrames)
{
    RenderScaleController controller{frameTime};
    for (int i = 0; i < 3; ++i)
        controller.update(100.0f * frameTime, controller.scale());
    ASSERT_EQ(controller.scale(), 0.25f) << "never below a quarter";
    for (int i = 0; i < RenderScaleController::earlyFrames - 1; ++i)
        EXPECT_EQ(controller.update(0.1f * frameTime, controller.scale()), 0.25f);
    EXPECT_NEAR(controller.update(0.1f * frameTime, controller.scale()), 0.25f * RenderScaleController::stepUp, 1e-6f);
    // A frame over the climb mark, in the band below late, starts the run again.
    for (int i = 0; i < RenderScaleController::earlyFrames - 1; ++i)
        controller.update(0.1f * frameTime, controller.scale());
    controller.update(0.8f * frameTime, controller.scale());
    EXPECT_NEAR(controller.update(0.1f * frameTime, controller.scale()), 0.25f * RenderScaleController::stepUp, 1e-6f);
    // Idle frames climb back to 1 and no further.
    const std::vector<float> scales = run(controller, 1000, 0.0f, 0.1f * frameTime);
    EXPECT_EQ(scales.back(), 1.0f);
    EXPECT_LE(*std::max_element(scales.begin(), scales.end()), 1.0f);
}

// A load and the noise on each of its frames.
using NoisyLoad = std::tuple<SteadyLoad, float>;

std::string steadyLoadName(const ::testing::TestParamInfo<NoisyLoad>& param)
{
    const auto [load, noise] = param.param;
    const int fixedTenths = static_cast<int>(std::lround(load.fixedMs * 10.0f));
    return "Full" + std::to_string(static_cast<int>(load.fullCostMs)) + "Fixed" + std::to_string(fixedTenths / 10) +
        "p" + std::to_string(fixedTenths % 10) + (noise > 0.0f ? "Noisy" : "");
}

class SteadyLoadTest : public ::testing::TestWithParam<NoisyLoad> {};

// From full scale on a steady load it finds a scale within a few seconds, where the frames fit
// the frame time, and then never changes it again: no oscillation, with noise or without.
TEST_P(SteadyLoadTest, SettlesWithoutOscillating)
{
    const auto [load, noise] = GetParam();
    RenderScaleController controller{frameTime};
    Jitter jitter{noise};
    run(controller, 180, load, jitter);
    const float settled = controller.scale();
    const std::vector<float> later = run(controller, 3000, load, jitter);
    EXPECT_EQ(changes(later), 0) << "settled at " << settled;
    const float share = load.costMs(settled) / frameTime;
    if (settled == RenderScaleController::maxScale) {
        EXPECT_LE(share * (1.0f - noise), RenderScaleController::lateShare) << "it drops only for late frames";
    } else if (settled > RenderScaleController::minScale && noise == 0.0f) {
        EXPECT_TRUE(share >= restLowShare && share <= restHighShare) << "at " << settled << " a frame costs " << share;
    } else if (settled > RenderScaleController::minScale) {
        EXPECT_TRUE(share >= RenderScaleController::earlyShare && share <= RenderScaleController::nearLateShare)
            << "at " << settled << " a frame costs " << share;
    } else {
        EXPECT_GT(share, RenderScaleController::earlyShare) << "only a load too heavy keeps it at the floor";
    }
}

INSTANTIATE_TEST_SUITE_P(Loads, SteadyLoadTest,
                         ::testing::Combine(::testing::Values(SteadyLoad{85.0f, 0.0f},  // the game at 800 x 800 here
                                                              SteadyLoad{77.0f, 8.0f},  // the same with a fixed share
                                                              SteadyLoad{30.0f, 0.0f},  // a machine a bit too slow
                                                              SteadyLoad{15.0f, 0.0f},  // one that keeps up at 1
                                                              SteadyLoad{16.0f, 0.0f},  // one just late at 1
                                                              SteadyLoad{400.0f, 0.0f}, // one that needs the floor
                                                              SteadyLoad{20.0f, 4.5f},  // the machines here at rest,
                                                              SteadyLoad{22.0f, 4.5f},  // with the stretch, the
                                                              SteadyLoad{25.0f, 4.5f},  // sharpening and the HUD
                                                              SteadyLoad{40.0f, 4.5f},  // and a busier view
                                                              SteadyLoad{15.0f, 2.0f},  // a first drop landing high
                                                              SteadyLoad{8.0f, 4.5f}),  // one that keeps up at 1
                                            ::testing::Values(0.0f, 0.1f)),
                         steadyLoadName);

// The machines here at rest: 4.5 ms of each frame below 1 is fixed, 22 ms grows with the pixels.
// At 60 Hz a frame fits the aim at 0.60 and the late mark at 0.69. Counting all of the cost as
// scaled, climbs stopped where frames cost 0.65 of the frame time, near 0.54 with noise.
constexpr SteadyLoad restingView{22.0f, 4.5f};

struct Approach {
    const char* name;
    int heavyFrames; // first, at a load that needs the floor
    float noise;
};

class FixedPartTest : public ::testing::TestWithParam<Approach> {};

// From full scale, or climbing from the floor after a heavy moment, it learns the fixed part and
// comes to rest as high as the line allows: at the aim or the climb mark without noise, with noise
// where a frame first goes over the climb mark (the early mark is far below).
TEST_P(FixedPartTest, LearnsItAndRestsWhereTheLineAllows)
{
    const Approach approach = GetParam();
    RenderScaleController controller{frameTime};
    Jitter jitter{approach.noise};
    run(controller, approach.heavyFrames, SteadyLoad{400.0f, restingView.fixedMs}, jitter);
    run(controller, 600, restingView, jitter);
    const float settled = controller.scale();
    EXPECT_EQ(changes(run(controller, 3000, restingView, jitter)), 0) << "settled at " << settled;
    EXPECT_NEAR(controller.fixedMs(), restingView.fixedMs, approach.noise == 0.0f ? 0.05f : 1.5f);
    const float lowShare = approach.noise == 0.0f ? restLowShare : 0.7f;
    EXPECT_GE(settled, restingView.scaleCosting(lowShare));
    EXPECT_LE(settled, restingView.scaleCosting(RenderScaleController::lateShare));
}

INSTANTIATE_TEST_SUITE_P(Approaches, FixedPartTest,
                         ::testing::Values(Approach{"FromFullScale", 0, 0.0f}, Approach{"FromFullScaleNoisy", 0, 0.1f},
                                           Approach{"FromTheFloor", 300, 0.0f},
                                           Approach{"FromTheFloorNoisy", 300, 0.1f}),
                         [](const ::testing::TestParamInfo<Approach>& param) { return param.param.name; });

TEST(RenderScaleControllerTest, WithoutAFixedPartDropsAsBefore)
{
    // All of the cost scales: one drop to where a frame costs the aim, and there it stays.
    for (float fullCostMs : {20.0f, 25.0f, 40.0f, 85.0f}) {
        RenderScaleController controller{frameTime};
        const std::vector<float> scales = run(controller, 3000, fullCostMs);
        EXPECT_EQ(changes(scales), 1) << fullCostMs << " ms";
        EXPECT_NEAR(scales.back(), std::sqrt(RenderScaleController::aimShare * frameTime / fullCostMs), 1e-4f)
            << fullCostMs << " ms";
        EXPECT_NEAR(controller.fixedMs(), 0.0f, 0.01f) << fullCostMs << " ms";
    }
}

struct LoadChange {
    const char* name;
    SteadyLoad before;
    SteadyLoad after;
};

class LoadChangeTest : public ::testing::TestWithParam<LoadChange> {};

// A heavier view brings the scale down as soon as lateFrames frames are late, in one move to the
// aim if the fixed part is the one learnt; one that is only near late, before any frame is. A
// lighter one (the help hidden) lets it climb in steps of at most stepUp without a late frame on
// the way. Either way it comes to rest where the new load fits, and stays.
TEST_P(LoadChangeTest, FollowsTheLoad)
{
    const LoadChange change = GetParam();
    RenderScaleController controller{frameTime};
    run(controller, 600, change.before.fullCostMs, change.before.fixedMs);
    const bool heavier = change.after.costMs(controller.scale()) > RenderScaleController::lateShare * frameTime;
    // Until it has learnt a fixed part that changed, its moves may go a little past the marks.
    const bool sameFixedPart = change.before.fixedMs == change.after.fixedMs;
    int lateFrames = 0;
    int firstChange = -1;
    for (int i = 0; i < 600; ++i) {
        const float s = controller.scale();
        lateFrames += change.after.costMs(s) > RenderScaleController::lateShare * frameTime ? 1 : 0;
        const float next = controller.update(change.after.costMs(s), s);
        if (next == s)
            continue;
        if (firstChange < 0)
            firstChange = i;
        if (next > s) {
            EXPECT_LE(next, s * RenderScaleController::stepUp * 1.0001f) << "frame " << i;
        }
        if (heavier && i == firstChange && sameFixedPart) {
            EXPECT_NEAR(change.after.costMs(next) / frameTime, RenderScaleController::aimShare,
                        0.03f * RenderScaleController::aimShare);
        }
    }
    // A run of frames under the climb mark may have started before the change: the next one is early.
    if (heavier) {
        EXPECT_EQ(firstChange, RenderScaleController::lateFrames - 1);
    } else {
        EXPECT_TRUE(firstChange >= 0 && firstChange < 2 * RenderScaleController::earlyFrames)
            << "first step up at " << firstChange;
    }
    EXPECT_EQ(lateFrames, heavier ? RenderScaleController::lateFrames : 0);
    const float highShare = sameFixedPart ? restHighShare : RenderScaleController::nearLateShare;
    const float settled = controller.scale();
    const float share = change.after.costMs(settled) / frameTime;
    EXPECT_TRUE(share >= restLowShare && share <= highShare) << "at " << settled << " a frame costs " << share;
    EXPECT_EQ(changes(run(controller, 3000, change.after.fullCostMs, change.after.fixedMs)), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Changes, LoadChangeTest,
    ::testing::Values(LoadChange{"HelpHidden", SteadyLoad{30.0f, 4.5f}, SteadyLoad{20.0f, 4.5f}},
                      LoadChange{"LighterView", SteadyLoad{40.0f, 0.0f}, SteadyLoad{25.0f, 0.0f}},
                      LoadChange{"BusierView", SteadyLoad{22.0f, 4.5f}, SteadyLoad{35.0f, 4.5f}},
                      LoadChange{"MuchBusierView", SteadyLoad{22.0f, 0.0f}, SteadyLoad{60.0f, 0.0f}},
                      LoadChange{"NearLate", SteadyLoad{22.0f, 4.5f}, SteadyLoad{26.0f, 4.5f}},
                      // The drop counts on 3 ms that are gone: too far, and it climbs back.
                      LoadChange{"BusierWithoutTheFixedPart", SteadyLoad{20.0f, 3.0f}, SteadyLoad{33.7f, 0.0f}}),
    [](const ::testing::TestParamInfo<LoadChange>& param) { return param.param.name; });

// A cost the line does not describe: 5 ms more above 0.55 (say a buffer that no longer fits).
// A step into it is late at once; the scale must not climb into it again and again, but rest
// under it.
TEST(RenderScaleControllerTest, AStepFoundLateIsNotTakenAgain)
{
    for (float noise : {0.0f, 0.1f}) {
        RenderScaleController controller{frameTime};
        Jitter jitter{noise};
        int drops = 0;
        std::vector<float> scales;
        for (int i = 0; i < 6000; ++i) {
            const float s = controller.scale();
            const float cost = restingView.costMs(s) + (s > 0.55f ? 5.0f : 0.0f);
            scales.push_back(controller.update(cost * jitter.next(), s));
            drops += scales.back() < s && i > 10 ? 1 : 0; // the first drops come from full scale
        }
        EXPECT_LE(drops, 3) << "noise " << noise;
        EXPECT_EQ(changes(std::vector<float>(scales.begin() + 1200, scales.end())), 0) << "noise " << noise;
        EXPECT_GT(scales.back(), 0.5f) << "noise " << noise;
        EXPECT_LE(scales.back(), 0.55f) << "noise " << noise;
    }
}

} // namespace
