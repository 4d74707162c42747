#include "render/RenderScaleController.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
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
    // Cost ~ scale^2: the cheapest of the three (4 frame times) comes down to 0.75 of one.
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
    // A frame in the band between early and late starts the run again.
    for (int i = 0; i < RenderScaleController::earlyFrames - 1; ++i)
        controller.update(0.1f * frameTime, controller.scale());
    controller.update(0.8f * frameTime, controller.scale());
    EXPECT_NEAR(controller.update(0.1f * frameTime, controller.scale()), 0.25f * RenderScaleController::stepUp, 1e-6f);
    // Idle frames climb back to 1 and no further.
    const std::vector<float> scales = run(controller, 1000, 0.0f, 0.1f * frameTime);
    EXPECT_EQ(scales.back(), 1.0f);
    EXPECT_LE(*std::max_element(scales.begin(), scales.end()), 1.0f);
}

struct SteadyLoad {
    float fullCostMs; // the frame's work at scale 1 that grows with the pixels
    float fixedMs;    // and the part that does not
};

class SteadyLoadTest : public ::testing::TestWithParam<SteadyLoad> {};

// From full scale on a steady load it finds a scale within a few seconds, where the frames fit
// the frame time, and then never changes it again: no oscillation.
TEST_P(SteadyLoadTest, SettlesWithoutOscillating)
{
    const SteadyLoad load = GetParam();
    RenderScaleController controller{frameTime};
    run(controller, 180, load.fullCostMs, load.fixedMs);
    const float settled = controller.scale();
    const std::vector<float> later = run(controller, 3000, load.fullCostMs, load.fixedMs);
    EXPECT_EQ(changes(later), 0) << "settled at " << settled;
    const float cost = load.fullCostMs * settled * settled + load.fixedMs;
    if (settled > RenderScaleController::minScale) {
        EXPECT_LE(cost, RenderScaleController::lateShare * frameTime);
    }
    if (settled < 1.0f) {
        EXPECT_GE(cost, RenderScaleController::earlyShare * frameTime) << "no room left unused";
    }
    EXPECT_GE(settled, RenderScaleController::minScale);
}

INSTANTIATE_TEST_SUITE_P(Loads, SteadyLoadTest,
                         ::testing::Values(SteadyLoad{85.0f, 0.0f},  // the game at 800 x 800 here
                                           SteadyLoad{77.0f, 8.0f},  // the same with a fixed share
                                           SteadyLoad{30.0f, 0.0f},  // a machine a bit too slow
                                           SteadyLoad{15.0f, 0.0f},  // one that keeps up at 1
                                           SteadyLoad{16.0f, 0.0f},  // one just in the band at 1
                                           SteadyLoad{400.0f, 0.0f}) // one that needs the floor
);

} // namespace
