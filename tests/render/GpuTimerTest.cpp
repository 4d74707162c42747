/*
 * Measures spans of real GL work and reads them back, checking order, labels and what happens when
 * spans outnumber the timer's queries. Both tests call glFinish before draining the results,
 * because a span can be read only once the GPU has finished it.
 */
#include "render/GpuTimer.h"
#include "support/GlTest.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Some real GL work: clears of the window.
void work(int clears)
{
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    for (int i = 0; i < clears; ++i) {
        glClearColor(0.1f * static_cast<float>(i % 10), 0.0f, 0.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
    }
}

class GpuTimerTest : public GlTest {};

TEST_F(GpuTimerTest, SpansComeBackOnceInOrderWithTheirLabelsWithoutWaiting)
{
    GpuTimer timer;
    EXPECT_FALSE(timer.takeResult()) << "nothing measured yet";
    for (float label : {1.0f, 0.5f, 0.25f}) {
        timer.begin(label);
        work(20);
        timer.end();
    }
    glFinish();
    std::vector<float> labels;
    // An empty result ends the loop, so a span still pending here would cut the list short.
    while (const auto span = timer.takeResult()) {
        EXPECT_GT(span->milliseconds, 0.0f);
        EXPECT_LT(span->milliseconds, 10'000.0f);
        labels.push_back(span->label);
    }
    EXPECT_EQ(labels, (std::vector<float>{1.0f, 0.5f, 0.25f}));
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

// When every query is still pending the span goes unmeasured instead of waiting or reusing one.
TEST_F(GpuTimerTest, MoreSpansThanQueriesDropTheExtraOnes)
{
    GpuTimer timer;
    // No result is taken inside this loop, so queries stay in use: spans 0 to 3 are measured and
    // the other six are dropped.
    for (int i = 0; i < 10; ++i) {
        timer.begin(static_cast<float>(i));
        work(1);
        timer.end();
    }
    glFinish();
    int results = 0;
    while (const auto span = timer.takeResult())
        EXPECT_EQ(span->label, static_cast<float>(results++));
    EXPECT_EQ(results, 4);
    // Taking the results has freed the queries, so a new span is measured again.
    timer.begin(42.0f);
    timer.end();
    glFinish();
    const auto next = timer.takeResult();
    ASSERT_TRUE(next);
    EXPECT_EQ(next->label, 42.0f);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

} // namespace
