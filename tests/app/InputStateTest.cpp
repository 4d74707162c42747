#include "app/InputState.h"
#include "ScriptedDevice.h"
#include "app/InputDevice.h"
#include "messaging/Message.h"
#include "messaging/MessageBus.h"
#include "messaging/PlayerInput.h"

#include <GLFW/glfw3.h>
#include <gtest/gtest.h>

#include <set>
#include <vector>

namespace {

class InputStep : public testing::Test {
protected:
    InputStep()
    {
        bus.subscribe([this](std::shared_ptr<MessageBase> message) { received.push_back(std::move(message)); });
    }

    // One frame of the input step; returns the kinds it posted.
    std::vector<MessageType> frame()
    {
        received.clear();
        stillRunning = input.process(device, bus, 16.0f);
        bus.notify();
        std::vector<MessageType> kinds;
        for (const auto& message : received)
            kinds.push_back(message->type);
        return kinds;
    }

    const PlayerInput& lastInput() const { return payloadOf<MessageType::PlayerInput>(received.back()); }

    MessageBus bus;
    ScriptedDevice device;
    InputState input;
    std::vector<std::shared_ptr<MessageBase>> received;
    bool stillRunning = true;
};

using Kinds = std::vector<MessageType>;

TEST_F(InputStep, NothingHeldAndNoMotionPostsNothing)
{
    EXPECT_EQ(frame(), Kinds{});
    EXPECT_TRUE(stillRunning);
}

TEST_F(InputStep, ToggleKeysPostOncePerPress)
{
    const std::pair<int, MessageType> bindings[] = {{GLFW_KEY_F1, MessageType::ToggleDebugCamera},
                                                    {GLFW_KEY_F2, MessageType::ToggleDebugGeometry},
                                                    {GLFW_KEY_F3, MessageType::ToggleHelp},
                                                    {GLFW_KEY_R, MessageType::Reset},
                                                    {GLFW_KEY_M, MessageType::ToggleMute}};
    for (const auto& [key, kind] : bindings) {
        device.held = {key};
        EXPECT_EQ(frame(), Kinds{kind});
        EXPECT_EQ(frame(), Kinds{}) << "held key posts again";
        device.held.clear();
        EXPECT_EQ(frame(), Kinds{});
        device.held = {key};
        EXPECT_EQ(frame(), Kinds{kind}) << "second press is not seen";
        device.held.clear();
        frame();
    }
}

TEST_F(InputStep, OpposingKeysCancelAndAxesHaveTheirSigns)
{
    device.held = {GLFW_KEY_W, GLFW_KEY_S, GLFW_KEY_A, GLFW_KEY_D, GLFW_KEY_SPACE, GLFW_KEY_LEFT_SHIFT};
    EXPECT_EQ(frame(), Kinds{});

    device.held = {GLFW_KEY_W, GLFW_KEY_D, GLFW_KEY_LEFT_SHIFT};
    ASSERT_EQ(frame(), Kinds{MessageType::PlayerInput});
    EXPECT_EQ(lastInput().thrust, 1);
    EXPECT_EQ(lastInput().strafe, 1);
    EXPECT_EQ(lastInput().lift, -1);
    EXPECT_EQ(lastInput().frameTime, 16.0f);

    device.held = {GLFW_KEY_S, GLFW_KEY_A, GLFW_KEY_SPACE};
    ASSERT_EQ(frame(), Kinds{MessageType::PlayerInput});
    EXPECT_EQ(lastInput().thrust, -1);
    EXPECT_EQ(lastInput().strafe, -1);
    EXPECT_EQ(lastInput().lift, 1);
}

TEST_F(InputStep, CursorMotionBecomesDeltasMeasuredFromTheLastFrame)
{
    device.cursor = {30.0, -20.0};
    frame();
    device.cursor += glm::dvec2{30.0, -20.0};
    ASSERT_EQ(frame(), Kinds{MessageType::PlayerInput});
    EXPECT_DOUBLE_EQ(lastInput().yawDelta, -0.03);
    EXPECT_DOUBLE_EQ(lastInput().pitchDelta, 0.02);

    EXPECT_EQ(frame(), Kinds{}) << "a still cursor posts nothing";

    device.cursor.x += 10.0;
    ASSERT_EQ(frame(), Kinds{MessageType::PlayerInput});
    EXPECT_DOUBLE_EQ(lastInput().yawDelta, -0.01);
    EXPECT_EQ(lastInput().pitchDelta, 0.0);
    EXPECT_EQ(lastInput().thrust, 0);
}

// Wherever the window system puts the pointer at start-up (the window centre in disabled-cursor
// mode, a corner, the origin), the first reading is only the reference: the run starts level.
TEST_F(InputStep, FirstCursorReadingIsTheReferenceWhereverThePointerStarts)
{
    for (const glm::dvec2 start : {glm::dvec2{400.0, 400.0}, glm::dvec2{0.0, 0.0}, glm::dvec2{799.0, 1.0}}) {
        InputState fresh;
        device.cursor = start;
        received.clear();
        EXPECT_TRUE(fresh.process(device, bus, 16.0f));
        bus.notify();
        EXPECT_TRUE(received.empty()) << start.x << ", " << start.y;
    }
}

// Switching the free camera on or off changes what the motion steers, never the motion itself.
TEST_F(InputStep, TogglingTheFreeCameraMakesNoMotion)
{
    device.cursor = {400.0, 400.0};
    frame();
    device.held = {GLFW_KEY_F1};
    EXPECT_EQ(frame(), Kinds{MessageType::ToggleDebugCamera});
    device.held.clear();
    EXPECT_EQ(frame(), Kinds{});
    device.held = {GLFW_KEY_F1};
    EXPECT_EQ(frame(), Kinds{MessageType::ToggleDebugCamera});
}

TEST_F(InputStep, TogglesAreQueuedBeforeThePlayerInput)
{
    device.held = {GLFW_KEY_R, GLFW_KEY_F3, GLFW_KEY_W};
    EXPECT_EQ(frame(), (Kinds{MessageType::ToggleHelp, MessageType::Reset, MessageType::PlayerInput}));
}

TEST_F(InputStep, EscapeEndsTheStepBeforeAnythingElse)
{
    device.held = {GLFW_KEY_ESCAPE, GLFW_KEY_F1, GLFW_KEY_W};
    device.cursor = {5.0, 5.0};
    EXPECT_EQ(frame(), Kinds{});
    EXPECT_FALSE(stillRunning);

    // Key states were not refreshed, so F1 still counts as a new press once Escape is let go;
    // the cursor was not read either, so this is its first reading: no motion.
    device.held = {GLFW_KEY_F1};
    EXPECT_EQ(frame(), Kinds{MessageType::ToggleDebugCamera});
}

} // namespace
