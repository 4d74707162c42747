#include "game/RunRecording.h"

#include <glm/ext/matrix_transform.hpp>
#include <gtest/gtest.h>

namespace {

// A transform that differs at every tick: turned by `tick` thousandths of a radian, moved along.
Transform atTick(int tick)
{
    const float t = static_cast<float>(tick);
    return Transform{glm::rotate(glm::mat4{1.0f}, t * 0.001f, glm::vec3{0.3f, 1.0f, -0.2f}),
                     glm::vec3{-60.0f + 0.1f * t, 120.0f, 140.0f - 0.7f * t}, glm::vec3{1.0f}};
}

void expectSame(const Transform& actual, const Transform& expected)
{
    EXPECT_EQ(actual.rotation, expected.rotation);
    EXPECT_EQ(actual.position, expected.position);
    EXPECT_EQ(actual.scale, expected.scale);
}

RunRecording recorded(int ticks)
{
    RunRecording recording;
    recording.start(atTick(0));
    for (int tick = 1; tick <= ticks; ++tick)
        recording.recordTick(atTick(tick));
    return recording;
}

// Replaying gives back exactly what was recorded, the start line as tick 0, and holds the last
// place after the end.
TEST(RunRecording, ReplaysEveryTickExactlyAndStaysAtTheLastPlace)
{
    const RunRecording recording = recorded(300);
    ASSERT_TRUE(recording.holdsRun());
    EXPECT_EQ(recording.tickCount(), 300);
    for (int tick = 0; tick <= 300; ++tick)
        expectSame(recording.transformAt(tick), atTick(tick));
    expectSame(recording.transformAt(301), atTick(300));
    expectSame(recording.transformAt(100000), atTick(300));
}

TEST(RunRecording, StartForgetsThePreviousRun)
{
    RunRecording recording = recorded(50);
    recording.recordRing(0.5f);
    recording.start(atTick(7));
    EXPECT_EQ(recording.tickCount(), 0);
    EXPECT_TRUE(recording.ringTimes().empty());
    expectSame(recording.transformAt(3), atTick(7));
}

// Ten minutes of ticks after the start are kept; one more and the run keeps nothing, not even
// its ring times, until the next start.
TEST(RunRecording, ARunLongerThanTenMinutesKeepsNoRecording)
{
    RunRecording recording = recorded(static_cast<int>(RunRecording::maxTicks));
    recording.recordRing(1.0f);
    ASSERT_TRUE(recording.holdsRun());
    EXPECT_EQ(recording.tickCount(), RunRecording::maxTicks);
    EXPECT_FALSE(recording.isOverflowed());

    recording.recordTick(atTick(1));
    EXPECT_FALSE(recording.holdsRun());
    EXPECT_TRUE(recording.isOverflowed());
    EXPECT_TRUE(recording.ringTimes().empty());
    recording.recordTick(atTick(2));
    recording.recordRing(2.0f);
    EXPECT_FALSE(recording.holdsRun());
    EXPECT_TRUE(recording.ringTimes().empty());

    recording.start(atTick(0));
    EXPECT_TRUE(recording.holdsRun());
    EXPECT_FALSE(recording.isOverflowed());
}

} // namespace
