#include "render/RenderScaleController.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <tuple>
#include <vector>

namespace {

using Controller = RenderScaleController;

constexpr float frameTime = 1000.0f / 60.0f; // ms at 60 frames a second

struct SteadyLoad {
    float fullCostMs; // the frame's work at scale 1 that grows with the pixels
    float fixedMs;    // and the part that does not

    float costMs(float scale) const { return fullCostMs * scale * scale + fixedMs; }
    // The scale at which a frame costs `share` of the frame time.
    float scaleCosting(float share) const { return std::sqrt((share * frameTime - fixedMs) / fullCostMs); }
    bool operator==(const SteadyLoad&) const = default;
};

// Loads the controller's line does not describe, so that they can disagree with it.

// A steady load with `stepMs` more above `cliffScale`: a pass that turns on, a buffer that no
// longer fits in a cache.
struct CliffLoad {
    SteadyLoad below;
    float cliffScale;
    float stepMs;

    float costMs(float scale) const { return below.costMs(scale) + (scale > cliffScale ? stepMs : 0.0f); }
};

// A frame whose cost grows with the side of the picture, not its area.
struct LinearLoad {
    float fullCostMs; // the part that grows, at scale 1
    float fixedMs;

    float costMs(float scale) const { return fullCostMs * scale + fixedMs; }
    float scaleCosting(float share) const { return (share * frameTime - fixedMs) / fullCostMs; }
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

// Feeds `frames` frames of `load` at the scale the controller chose; returns the scale after each.
template <typename Load>
std::vector<float> run(Controller& controller, int frames, Load load, Jitter& jitter)
{
    std::vector<float> scales;
    for (int i = 0; i < frames; ++i) {
        const float s = controller.scale();
        scales.push_back(controller.update(load.costMs(s) * jitter.next(), s));
    }
    return scales;
}

template <typename Load>
std::vector<float> run(Controller& controller, int frames, Load load)
{
    Jitter none{0.0f};
    return run(controller, frames, load, none);
}

// How often the scale changed over the frames.
int changes(const std::vector<float>& scales)
{
    int count = 0;
    for (std::size_t i = 1; i < scales.size(); ++i)
        count += scales[i] != scales[i - 1] ? 1 : 0;
    return count;
}

// A frame's cost as a share of the aim.
template <typename Load>
float aimed(Load load, float scale)
{
    return load.costMs(scale) / (Controller::aimShare * frameTime);
}

TEST(RenderScaleControllerTest, StaysAtFullScaleOnAMachineThatKeepsUp)
{
    // Every frame just under the late mark, with a few spikes that are never three in a row.
    Controller controller{frameTime};
    for (int i = 0; i < 2000; ++i) {
        const bool spike = i % 7 == 0 || i % 7 == 1;
        EXPECT_EQ(controller.update(spike ? 3.0f * frameTime : 0.89f * frameTime, controller.scale()), 1.0f)
            << "frame " << i;
    }
}

TEST(RenderScaleControllerTest, StepsDownAfterThreeLateFramesByTheMeasuredCost)
{
    Controller controller{frameTime};
    EXPECT_EQ(controller.update(4.0f * frameTime, controller.scale()), 1.0f);
    EXPECT_EQ(controller.update(5.0f * frameTime, controller.scale()), 1.0f);
    // No line fitted yet, so all of it scales: the cheapest of the three (4 frame times) comes
    // down to the aim.
    const float scale = controller.update(4.5f * frameTime, controller.scale());
    EXPECT_NEAR(scale, std::sqrt(Controller::aimShare / 4.0f), 1e-5f);
    // The frames still in flight at full scale arrive afterwards: they say nothing of the new one.
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(controller.update(4.0f * frameTime, 1.0f), scale);
    // A frame that is not late between others starts the count again.
    Controller interrupted{frameTime};
    for (float work : {2.0f, 2.0f, 0.8f, 2.0f, 2.0f})
        EXPECT_EQ(interrupted.update(work * frameTime, interrupted.scale()), 1.0f);
}

TEST(RenderScaleControllerTest, StepsUpSlowlyAfterARunOfFrames)
{
    Controller controller{frameTime};
    for (int i = 0; i < 3; ++i)
        controller.update(100.0f * frameTime, controller.scale());
    ASSERT_EQ(controller.scale(), 0.25f) << "never below a quarter";
    for (int i = 0; i < Controller::runFrames - 1; ++i)
        EXPECT_EQ(controller.update(0.1f * frameTime, controller.scale()), 0.25f);
    const float stepped = 0.25f * Controller::stepUp;
    EXPECT_NEAR(controller.update(0.1f * frameTime, controller.scale()), stepped, 1e-6f);
    // A hitch in a run counts as just late: this run's average is still far under the aim.
    for (int i = 0; i < Controller::runFrames - 2; ++i)
        EXPECT_NEAR(controller.update(0.1f * frameTime, controller.scale()), stepped, 1e-6f);
    EXPECT_NEAR(controller.update(50.0f * frameTime, controller.scale()), stepped, 1e-6f);
    EXPECT_NEAR(controller.update(0.1f * frameTime, controller.scale()), stepped * Controller::stepUp, 1e-6f);
    // Idle frames climb back to 1 and no further.
    const std::vector<float> scales = run(controller, 1000, SteadyLoad{0.0f, 0.1f * frameTime});
    EXPECT_EQ(scales.back(), 1.0f);
    EXPECT_LE(*std::max_element(scales.begin(), scales.end()), 1.0f);
}

TEST(RenderScaleControllerTest, FramesOftenLateButNeverThreeInARowBringItDown)
{
    // Frames a twentieth of the frame time either side of the late mark by turns: half late,
    // never three in a row. The first run at the scale a drop chose moves it down.
    Controller controller{frameTime};
    run(controller, 3, SteadyLoad{50.0f, 0.0f});
    const float landed = controller.scale();
    int firstMove = -1;
    for (int i = 0; i < 2 * Controller::runFrames && firstMove < 0; ++i) {
        const float s = controller.scale();
        const float share = Controller::lateShare + (i % 2 == 0 ? -0.05f : 0.05f);
        if (controller.update(share * frameTime, s) != s)
            firstMove = i;
    }
    EXPECT_EQ(firstMove, Controller::runFrames - 1);
    EXPECT_LT(controller.scale(), landed);
}

struct Approach {
    const char* name;
    int heavyFrames;  // first, at a load that needs the floor
    int settleFrames; // then the load itself, until it must have settled
};

constexpr Approach fromFullScale{"FromFullScale", 0, 180};
constexpr Approach fromTheFloor{"FromTheFloor", 300, 600};

// How near the learnt fixed part comes to a steady load's, without noise.
constexpr float fixedToleranceMs = 0.5f;
// But for the game's view with its fixed share, after a heavy moment: its climb from the floor
// is two short steps (0.25 to 0.30), too little spread for the line to outweigh the heavy frames
// still in it before the spread falls under minSpread and the line is no longer fitted. Its fixed
// part stays about 3 ms high.
constexpr SteadyLoad gameWithFixedShare{77.0f, 8.0f};
constexpr float gameWithFixedShareFromTheFloorToleranceMs = 3.0f;

// A load, the noise on each of its frames and where the controller comes from.
using SteadyCase = std::tuple<SteadyLoad, float, Approach>;

std::string steadyCaseName(const ::testing::TestParamInfo<SteadyCase>& param)
{
    const auto [load, noise, approach] = param.param;
    const int fixedTenths = static_cast<int>(std::lround(load.fixedMs * 10.0f));
    return "Full" + std::to_string(static_cast<int>(load.fullCostMs)) + "Fixed" + std::to_string(fixedTenths / 10) +
        "p" + std::to_string(fixedTenths % 10) + (noise > 0.0f ? "Noisy" : "") + approach.name;
}

class SteadyLoadTest : public ::testing::TestWithParam<SteadyCase> {};

// On a steady load it finds a scale within a few seconds, from full scale or climbing from the
// floor after a heavy moment, and then never changes it again, with noise or without: at 1 if
// frames cost less than the aim there, at the floor if they are too heavy there,
// else where frames cost the aim, within the slack of a landing (and, with noise, of the
// average that accepted it), which is within a few % of the scale. Without noise it has learnt
// the fixed part on the way, within half a ms, but for one load from the floor.
TEST_P(SteadyLoadTest, SettlesWhereFramesCostTheAimAndStays)
{
    const auto [load, noise, approach] = GetParam();
    Controller controller{frameTime};
    Jitter jitter{noise};
    run(controller, approach.heavyFrames, SteadyLoad{400.0f, load.fixedMs}, jitter);
    run(controller, approach.settleFrames, load, jitter);
    const float settled = controller.scale();
    EXPECT_EQ(changes(run(controller, 3000, load, jitter)), 0) << "settled at " << settled;
    const float aimScale = load.scaleCosting(Controller::aimShare);
    const float slack = Controller::landedSlack + (noise > 0.0f ? 0.015f : 0.0f);
    if (aimScale >= Controller::maxScale) {
        EXPECT_EQ(settled, Controller::maxScale);
    } else if (settled == Controller::minScale) {
        EXPECT_GT(aimed(load, settled), 1.0f - slack) << "only a load too heavy for the floor keeps it there";
    } else {
        EXPECT_NEAR(aimed(load, settled), 1.0f, slack) << "settled at " << settled << ", aim at " << aimScale;
        EXPECT_NEAR(settled / aimScale, 1.0f, 0.03f) << "settled at " << settled << ", aim at " << aimScale;
    }
    if (noise == 0.0f && settled < Controller::maxScale) {
        const bool stillBent = approach.heavyFrames > 0 && load == gameWithFixedShare;
        EXPECT_NEAR(controller.fixedMs(), load.fixedMs,
                    stillBent ? gameWithFixedShareFromTheFloorToleranceMs : fixedToleranceMs);
    }
}

INSTANTIATE_TEST_SUITE_P(Loads, SteadyLoadTest,
                         ::testing::Combine(::testing::Values(SteadyLoad{85.0f, 0.0f},  // the game at 800 x 800 here
                                                              gameWithFixedShare,       // the same with a fixed share
                                                              SteadyLoad{30.0f, 0.0f},  // a machine a bit too slow
                                                              SteadyLoad{18.0f, 0.0f},  // one just late at 1
                                                              SteadyLoad{400.0f, 0.0f}, // one that needs the floor
                                                              SteadyLoad{20.0f, 0.0f},  // the machines here, without
                                                              SteadyLoad{22.0f, 0.0f},  // the fixed part
                                                              SteadyLoad{25.0f, 0.0f},  //
                                                              SteadyLoad{40.0f, 0.0f},  //
                                                              SteadyLoad{20.0f, 4.5f},  // and with the stretch, the
                                                              SteadyLoad{22.0f, 4.5f},  // sharpening and the HUD
                                                              SteadyLoad{25.0f, 4.5f},  //
                                                              SteadyLoad{40.0f, 4.5f},  // a busier view
                                                              SteadyLoad{17.0f, 2.0f},  // a first drop landing late
                                                              SteadyLoad{8.0f, 4.5f}),  // one cheaper than the aim at 1
                                            ::testing::Values(0.0f, 0.1f),
                                            ::testing::Values(fromFullScale, fromTheFloor)),
                         steadyCaseName);

// All of the cost scales: one drop to where a frame costs the aim, and there it stays, as a
// controller of scale^2 alone would.
TEST(RenderScaleControllerTest, WithoutAFixedPartDropsOnceToTheAim)
{
    for (float fullCostMs : {20.0f, 25.0f, 40.0f, 85.0f}) {
        Controller controller{frameTime};
        const std::vector<float> scales = run(controller, 3000, SteadyLoad{fullCostMs, 0.0f});
        EXPECT_EQ(changes(scales), 1) << fullCostMs << " ms";
        EXPECT_NEAR(scales.back(), std::sqrt(Controller::aimShare * frameTime / fullCostMs), 1e-4f)
            << fullCostMs << " ms";
        EXPECT_NEAR(controller.fixedMs(), 0.0f, 0.01f) << fullCostMs << " ms";
    }
}

// A frame with a large fixed part: 8 ms of it, and 22 ms that grows with the pixels. The first
// drop, before any line is fitted, counts all of the cost as scaled and lands late; its late
// frames and those before it make the line, and the second drop lands on the aim and stays.
TEST(RenderScaleControllerTest, AMoveFoundLateTeachesTheLine)
{
    const SteadyLoad restingView{22.0f, 8.0f};
    Controller controller{frameTime};
    int late = 0;
    std::vector<float> scales;
    for (int i = 0; i < 3000; ++i) {
        const float s = controller.scale();
        late += restingView.costMs(s) > Controller::lateShare * frameTime ? 1 : 0;
        scales.push_back(controller.update(restingView.costMs(s), s));
    }
    EXPECT_EQ(changes(scales), 2);
    EXPECT_EQ(late, 2 * Controller::lateFrames);
    EXPECT_NEAR(scales.back(), restingView.scaleCosting(Controller::aimShare), 0.001f);
    EXPECT_NEAR(controller.fixedMs(), restingView.fixedMs, 0.01f);
}

struct LoadChange {
    const char* name;
    SteadyLoad before;
    SteadyLoad after;
};

class LoadChangeTest : public ::testing::TestWithParam<LoadChange> {};

// A heavier view brings the scale down as soon as lateFrames frames are late, in one move to the
// aim if the fixed part is the one learnt; one that is only near late, after a run and before
// any frame is. A lighter one (the help hidden) lets it climb in steps of at most stepUp without
// a late frame on the way. Either way it comes to rest where the new load costs the aim, and
// stays, without going down again after its first move: the line learnt on the way is the new
// load's.
TEST_P(LoadChangeTest, FollowsTheLoad)
{
    const LoadChange change = GetParam();
    Controller controller{frameTime};
    run(controller, 600, change.before);
    const float lateMs = Controller::lateShare * frameTime;
    const bool heavier = change.after.costMs(controller.scale()) > lateMs;
    const bool sameFixedPart = change.before.fixedMs == change.after.fixedMs;
    int lateFrames = 0;
    int firstChange = -1;
    for (int i = 0; i < 600; ++i) {
        const float s = controller.scale();
        lateFrames += change.after.costMs(s) > lateMs ? 1 : 0;
        const float next = controller.update(change.after.costMs(s), s);
        if (next == s)
            continue;
        if (firstChange < 0)
            firstChange = i;
        if (next > s) {
            EXPECT_LE(next, s * Controller::stepUp * 1.0001f) << "frame " << i;
        } else {
            EXPECT_EQ(i, firstChange) << "stepped down again at frame " << i;
        }
        if (heavier && i == firstChange && sameFixedPart) {
            EXPECT_NEAR(aimed(change.after, next), 1.0f, 1e-3f);
        }
    }
    // A run may have started before the change: the next one is all of the new load.
    if (heavier) {
        EXPECT_EQ(firstChange, Controller::lateFrames - 1);
    } else {
        EXPECT_TRUE(firstChange >= 0 && firstChange < 2 * Controller::runFrames) << "first move at " << firstChange;
    }
    EXPECT_EQ(lateFrames, heavier ? Controller::lateFrames : 0);
    const float settled = controller.scale();
    EXPECT_NEAR(aimed(change.after, settled), 1.0f, Controller::landedSlack) << "settled at " << settled;
    EXPECT_EQ(changes(run(controller, 3000, change.after)), 0);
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

// The machines here at rest: 4.5 ms of each frame is fixed, 22 ms grows with the pixels. At 60 Hz
// a frame costs the aim at 0.69.
constexpr SteadyLoad restingView{22.0f, 4.5f};

// A cost the line does not describe: 5 ms more above 0.55 (say a buffer that no longer fits).
// A step into it is over the aim, or late, at once; the scale must not climb into it again and
// again, but rest under it.
TEST(RenderScaleControllerTest, AStepFoundLateIsNotTakenAgain)
{
    for (float noise : {0.0f, 0.1f}) {
        Controller controller{frameTime};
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

// A cliff at a scale and the noise on each frame.
using CliffCase = std::tuple<float, float>;

std::string cliffCaseName(const ::testing::TestParamInfo<CliffCase>& param)
{
    const auto [cliffScale, noise] = param.param;
    return "At" + std::to_string(std::lround(cliffScale * 100.0f)) + (noise > 0.0f ? "Noisy" : "");
}

class CostCliffTest : public ::testing::TestWithParam<CliffCase> {};

// The resting view with 5 ms more above a cliff under the scale where it would cost the aim. The
// picture must not sharpen and blur by turns: after its first 20 s, at most 4 changes in a minute.
// It comes to rest under the cliff, within a step up of it, not at the floor.
TEST_P(CostCliffTest, RestsUnderTheCliff)
{
    const auto [cliffScale, noise] = GetParam();
    const CliffLoad load{restingView, cliffScale, 5.0f};
    Controller controller{frameTime};
    Jitter jitter{noise};
    const std::vector<float> scales = run(controller, 4800, load, jitter);
    const int later = changes(std::vector<float>(scales.begin() + 1200, scales.end()));
    EXPECT_LE(later, 4) << "rests at " << scales.back();
    EXPECT_LE(scales.back(), cliffScale) << later << " changes after 20 s";
    EXPECT_GE(scales.back() * Controller::stepUp, cliffScale) << later << " changes after 20 s";
}

INSTANTIATE_TEST_SUITE_P(Cliffs, CostCliffTest,
                         ::testing::Combine(::testing::Values(0.53f, 0.55f, 0.60f, 0.65f),
                                            ::testing::Values(0.0f, 0.1f)),
                         cliffCaseName);

// Under the cliff at 0.55 the view gets lighter (the help hidden), the cliff still there: frames
// above it now cost less than the aim, and it climbs past it to where they cost the aim.
TEST(RenderScaleControllerTest, ALighterLoadClimbsPastACliffFoundBefore)
{
    const CliffLoad before{restingView, 0.55f, 5.0f};
    const CliffLoad lighter{SteadyLoad{12.0f, 4.5f}, 0.55f, 5.0f};
    for (float noise : {0.0f, 0.1f}) {
        Controller controller{frameTime};
        Jitter jitter{noise};
        run(controller, 1200, before, jitter);
        ASSERT_LE(controller.scale(), before.cliffScale) << "noise " << noise;
        run(controller, 1200, lighter, jitter);
        const float settled = controller.scale();
        EXPECT_NEAR(aimed(lighter, settled), 1.0f, Controller::landedSlack + (noise > 0.0f ? 0.015f : 0.0f))
            << "noise " << noise << ", settled at " << settled;
        EXPECT_EQ(changes(run(controller, 3000, lighter, jitter)), 0) << "noise " << noise;
    }
}

// A steady load and the noise on each frame.
using HitchCase = std::tuple<SteadyLoad, float>;

std::string hitchCaseName(const ::testing::TestParamInfo<HitchCase>& param)
{
    const auto [load, noise] = param.param;
    return "Full" + std::to_string(static_cast<int>(load.fullCostMs)) + (noise > 0.0f ? "Noisy" : "");
}

class HitchTest : public ::testing::TestWithParam<HitchCase> {};

// Settled on a steady load, three frames cost four times as much (a stall while something
// loads): late, so it drops at once. The frames after cost what they did before: within 3 s it is
// back within 5 % of its scale, and there it stays.
TEST_P(HitchTest, ReturnsToItsScale)
{
    const auto [load, noise] = GetParam();
    Controller controller{frameTime};
    Jitter jitter{noise};
    run(controller, 1200, load, jitter);
    const float settled = controller.scale();
    for (int i = 0; i < 3; ++i) {
        const float s = controller.scale();
        controller.update(4.0f * load.costMs(s) * jitter.next(), s);
    }
    EXPECT_LT(controller.scale(), settled) << "the hitch's frames are late";
    run(controller, 180, load, jitter);
    EXPECT_NEAR(controller.scale() / settled, 1.0f, 0.05f) << "settled at " << settled;
    EXPECT_EQ(changes(run(controller, 3000, load, jitter)), 0);
}

INSTANTIATE_TEST_SUITE_P(Loads, HitchTest,
                         ::testing::Combine(::testing::Values(restingView,             // settles at 0.69
                                                              SteadyLoad{40.0f, 4.5f}, // a busier view
                                                              SteadyLoad{85.0f, 0.0f}, // near the floor
                                                              SteadyLoad{8.0f, 4.5f}), // at full scale
                                            ::testing::Values(0.0f, 0.1f)),
                         hitchCaseName);

// A load, the noise on each of its frames and where the controller comes from.
using LinearCase = std::tuple<LinearLoad, float, Approach>;

constexpr Approach fromFullScaleAndUnder{"FromFullScale", 0, 600};

std::string linearCaseName(const ::testing::TestParamInfo<LinearCase>& param)
{
    const auto [load, noise, approach] = param.param;
    return "Full" + std::to_string(static_cast<int>(load.fullCostMs)) + "Fixed" +
        std::to_string(static_cast<int>(load.fixedMs)) + (noise > 0.0f ? "Noisy" : "") + approach.name;
}

class LinearLoadTest : public ::testing::TestWithParam<LinearCase> {};

// A cost growing with the side of the picture: the line fits it only near one scale. It still
// settles where frames cost the aim, as the runs measure it, and stays. From full scale the first
// line, through the frames at 1 and those the first drop landed on, makes much of the cost fixed:
// the second drop lands far under the aim, and the climb back takes a few seconds.
TEST_P(LinearLoadTest, SettlesWhereFramesCostTheAimAndStays)
{
    const auto [load, noise, approach] = GetParam();
    Controller controller{frameTime};
    Jitter jitter{noise};
    run(controller, approach.heavyFrames, SteadyLoad{400.0f, load.fixedMs}, jitter);
    run(controller, approach.settleFrames, load, jitter);
    const float settled = controller.scale();
    EXPECT_EQ(changes(run(controller, 3000, load, jitter)), 0) << "settled at " << settled;
    const float slack = Controller::landedSlack + (noise > 0.0f ? 0.015f : 0.0f);
    EXPECT_NEAR(aimed(load, settled), 1.0f, slack)
        << "settled at " << settled << ", aim at " << load.scaleCosting(Controller::aimShare);
}

INSTANTIATE_TEST_SUITE_P(
    Loads, LinearLoadTest,
    ::testing::Combine(::testing::Values(LinearLoad{20.0f, 2.0f}, LinearLoad{30.0f, 0.0f}, LinearLoad{12.0f, 6.0f}),
                       ::testing::Values(0.0f, 0.1f), ::testing::Values(fromFullScaleAndUnder, fromTheFloor)),
    linearCaseName);

} // namespace
