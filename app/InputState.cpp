#include "app/InputState.h"

#include "app/InputDevice.h"
#include "messaging/Message.h"
#include "messaging/MessageBus.h"
#include "messaging/PlayerInput.h"

#include <GLFW/glfw3.h>

namespace {

static_assert(GLFW_KEY_LAST + 1 == 349);

struct EdgeBinding {
    int key;
    MessageType kind;
};

constexpr std::array<EdgeBinding, 5> edgeBindings{{
    {GLFW_KEY_F1, MessageType::ToggleDebugCamera},
    {GLFW_KEY_F2, MessageType::ToggleDebugGeometry},
    {GLFW_KEY_F3, MessageType::ToggleHelp},
    {GLFW_KEY_R, MessageType::Reset},
    {GLFW_KEY_M, MessageType::ToggleMute},
}};

std::int8_t axis(const InputDevice& device, int positiveKey, int negativeKey)
{
    return static_cast<std::int8_t>((device.isPressed(positiveKey) ? 1 : 0) - (device.isPressed(negativeKey) ? 1 : 0));
}

} // namespace

InputState::InputState()
    : watchedKeys{GLFW_KEY_W, GLFW_KEY_A,  GLFW_KEY_S,  GLFW_KEY_D,  GLFW_KEY_SPACE, GLFW_KEY_LEFT_SHIFT,
                  GLFW_KEY_R, GLFW_KEY_F1, GLFW_KEY_F2, GLFW_KEY_F3, GLFW_KEY_M}
{
}

bool InputState::process(const InputDevice& device, MessageBus& bus, float frameTime)
{
    if (device.isPressed(GLFW_KEY_ESCAPE))
        return false;

    PlayerInput input;
    input.thrust = axis(device, GLFW_KEY_W, GLFW_KEY_S);
    input.strafe = axis(device, GLFW_KEY_D, GLFW_KEY_A);
    input.lift = axis(device, GLFW_KEY_SPACE, GLFW_KEY_LEFT_SHIFT);

    postPressEdges(device, bus);

    const glm::dvec2 cursor = device.cursorPosition();
    const glm::dvec2 move = cursor - lastCursor.value_or(cursor);
    lastCursor = cursor;
    const double moveX = move.x;
    const double moveY = move.y;

    if (input.thrust != 0 || input.strafe != 0 || input.lift != 0 || moveX != 0.0 || moveY != 0.0) {
        input.pitchDelta = moveY * radiansPerCursorPixel;
        input.yawDelta = moveX * radiansPerCursorPixel;
        input.frameTime = frameTime;
        bus.post(makeMessage<MessageType::PlayerInput>(input));
    }
    rememberKeys(device);
    return true;
}

void InputState::postPressEdges(const InputDevice& device, MessageBus& bus) const
{
    for (const EdgeBinding& binding : edgeBindings) {
        if (device.isPressed(binding.key) && !keyWasDown[binding.key])
            bus.post(makeMessage(binding.kind));
    }
}

void InputState::rememberKeys(const InputDevice& device)
{
    for (int key : watchedKeys)
        keyWasDown[key] = device.isPressed(key);
}
