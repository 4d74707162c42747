#include "app/InputState.h"

#include "app/GamepadResponse.h"
#include "app/InputDevice.h"
#include "app/PlayState.h"
#include "game/Player.h"
#include "messaging/CourseListKey.h"
#include "messaging/Message.h"
#include "messaging/MessageBus.h"
#include "messaging/PlayerInput.h"

#include <algorithm>
#include <ostream>
#include <string>
#include <utility>

namespace {

static_assert(GLFW_KEY_LAST + 1 == 349);
static_assert(GLFW_GAMEPAD_BUTTON_LAST + 1 == 15);

// Whether a press acts while the game is paused: the help and the mute do not touch the race.
enum class InPause {
    Acts,
    DoesNothing
};

struct EdgeBinding {
    Action action;
    MessageType kind;
    InPause inPause;
};

constexpr EdgeBinding edgeBindings[] = {
    {Action::FreeCamera, MessageType::ToggleDebugCamera, InPause::DoesNothing},
    {Action::DebugGeometry, MessageType::ToggleDebugGeometry, InPause::DoesNothing},
    {Action::Help, MessageType::ToggleHelp, InPause::Acts},
    {Action::Reset, MessageType::Reset, InPause::DoesNothing},
    {Action::Mute, MessageType::ToggleMute, InPause::Acts},
};

struct PadBinding {
    int button;
    const char* name;
    MessageType kind;
    InPause inPause;
};

// The gamepad's layout is fixed: Start pauses, the others as here.
constexpr PadBinding padBindings[] = {
    {GLFW_GAMEPAD_BUTTON_X, "X", MessageType::ToggleDebugCamera, InPause::DoesNothing},
    {GLFW_GAMEPAD_BUTTON_BACK, "Back", MessageType::ToggleHelp, InPause::Acts},
    {GLFW_GAMEPAD_BUTTON_Y, "Y", MessageType::Reset, InPause::DoesNothing},
};
constexpr int padPauseButton = GLFW_GAMEPAD_BUTTON_START;

float axis(const InputDevice& device, int positiveKey, int negativeKey)
{
    return static_cast<float>((device.isPressed(positiveKey) ? 1 : 0) - (device.isPressed(negativeKey) ? 1 : 0));
}

float clampAxis(double value)
{
    return static_cast<float>(std::clamp(value, -1.0, 1.0));
}

} // namespace

InputState::InputState(PlayState& playState, const Controls& controlsIn, std::ostream& logStream)
    : play{playState}, controls{controlsIn}, log{logStream}
{
}

bool InputState::process(const InputDevice& device, MessageBus& bus, float frameTime)
{
    const std::optional<GLFWgamepadstate> pad = device.gamepad();
    if (play.isCourseListOpen()) {
        processCourseList(device, pad, bus);
        remember(device, pad);
        return true;
    }
    // The quit key that closed the list quits only once it has been let go and pressed again.
    const bool quitHeld = device.isPressed(controls.keys.key(Action::Quit));
    quitClosedList = quitClosedList && quitHeld;
    if (quitHeld && !quitClosedList)
        return false;
    const bool listing = isNewPress(device, controls.keys.key(Action::Courses));
    if (play.isPaused()) {
        processPaused(device, pad, bus);
        if (listing)
            play.openCourseList(bus);
        remember(device, pad);
        return true;
    }
    const bool pausing = std::exchange(pauseRequested, false) || isNewPress(device, controls.keys.key(Action::Pause)) ||
        isNewPadPress(pad, padPauseButton);

    postPressEdges(device, pad, bus);
    PlayerInput input;
    addKeys(device, input);
    addCursor(device, input);
    if (pad)
        addGamepad(*pad, frameTime, input);
    if (input.thrust != 0 || input.strafe != 0 || input.lift != 0 || input.yawDelta != 0.0 || input.pitchDelta != 0.0) {
        input.frameTime = frameTime;
        bus.post(makeMessage<MessageType::PlayerInput>(input));
    }
    if (listing)
        play.openCourseList(bus);
    else if (pausing)
        play.pause(bus);
    remember(device, pad);
    return true;
}

// The list reads its own keys (and the mute): up and down move, choose flies the chosen course (the
// keypad's Enter too while choose is Enter), the courses key or the quit key closes it; the
// gamepad's D-pad, A and B likewise.
void InputState::processCourseList(const InputDevice& device, const std::optional<GLFWgamepadstate>& pad,
                                   MessageBus& bus)
{
    pauseRequested = false;
    const KeyBindings& keys = controls.keys;
    if (isNewPress(device, keys.key(Action::ListUp)) || isNewPadPress(pad, GLFW_GAMEPAD_BUTTON_DPAD_UP))
        bus.post(makeMessage<MessageType::CourseListKey>(CourseListKey::Up));
    if (isNewPress(device, keys.key(Action::ListDown)) || isNewPadPress(pad, GLFW_GAMEPAD_BUTTON_DPAD_DOWN))
        bus.post(makeMessage<MessageType::CourseListKey>(CourseListKey::Down));
    if (isNewPress(device, controls.keys.key(Action::Mute)))
        bus.post(makeMessage<MessageType::ToggleMute>());
    const bool quitKey = isNewPress(device, controls.keys.key(Action::Quit));
    const bool keypadEnter = keys.key(Action::ListChoose) == GLFW_KEY_ENTER && isNewPress(device, GLFW_KEY_KP_ENTER);
    if (isNewPress(device, keys.key(Action::ListChoose)) || keypadEnter || isNewPadPress(pad, GLFW_GAMEPAD_BUTTON_A)) {
        play.chooseCourse(bus);
    } else if (quitKey || isNewPress(device, controls.keys.key(Action::Courses)) ||
               isNewPadPress(pad, GLFW_GAMEPAD_BUTTON_B)) {
        quitClosedList = quitKey;
        play.closeCourseList(bus);
    }
    if (!play.isCourseListOpen())
        lastCursor.reset();
}

void InputState::processPaused(const InputDevice& device, const std::optional<GLFWgamepadstate>& pad, MessageBus& bus)
{
    pauseRequested = false;
    postPausedEdges(device, pad, bus);
    if (!isNewPress(device, controls.keys.key(Action::Pause)) && !isNewPadPress(pad, padPauseButton))
        return;
    play.resume(bus);
    lastCursor.reset();
}

void InputState::postPressEdges(const InputDevice& device, const std::optional<GLFWgamepadstate>& pad, MessageBus& bus)
{
    for (const EdgeBinding& binding : edgeBindings)
        if (isNewPress(device, controls.keys.key(binding.action)))
            post(binding.kind, bus);
    for (const PadBinding& binding : padBindings)
        if (isNewPadPress(pad, binding.button))
            post(binding.kind, bus);
}

// In a pause a press that would change the race is not kept for later: the player hears why
// nothing happened.
void InputState::postPausedEdges(const InputDevice& device, const std::optional<GLFWgamepadstate>& pad, MessageBus& bus)
{
    const std::string pauseKey = controls.keys.name(Action::Pause);
    for (const EdgeBinding& binding : edgeBindings) {
        if (!isNewPress(device, controls.keys.key(binding.action)))
            continue;
        if (binding.inPause == InPause::Acts)
            post(binding.kind, bus);
        else
            log << "The game is paused: " << controls.keys.name(binding.action) << " does nothing until you press "
                << pauseKey << "." << std::endl;
    }
    for (const PadBinding& binding : padBindings) {
        if (!isNewPadPress(pad, binding.button))
            continue;
        if (binding.inPause == InPause::Acts)
            post(binding.kind, bus);
        else
            log << "The game is paused: the gamepad's " << binding.name << " does nothing until you press Start."
                << std::endl;
    }
}

// The free camera is part of what the game is doing: PlayState changes it and posts the toggle.
void InputState::post(MessageType kind, MessageBus& bus)
{
    if (kind == MessageType::ToggleDebugCamera)
        play.toggleFreeCamera(bus);
    else
        bus.post(makeMessage(kind));
}

bool InputState::isNewPress(const InputDevice& device, int key) const
{
    return device.isPressed(key) && !keyWasDown[static_cast<std::size_t>(key)];
}

bool InputState::isNewPadPress(const std::optional<GLFWgamepadstate>& pad, int button) const
{
    return pad && pad->buttons[button] == GLFW_PRESS && !padWasDown[static_cast<std::size_t>(button)];
}

void InputState::addKeys(const InputDevice& device, PlayerInput& input) const
{
    const KeyBindings& keys = controls.keys;
    input.thrust = axis(device, keys.key(Action::Thrust), keys.key(Action::Brake));
    input.strafe = axis(device, keys.key(Action::CameraRight), keys.key(Action::CameraLeft));
    input.lift = axis(device, keys.key(Action::CameraUp), keys.key(Action::CameraDown));
}

void InputState::addCursor(const InputDevice& device, PlayerInput& input)
{
    const glm::dvec2 cursor = device.cursorPosition();
    const glm::dvec2 move = cursor - lastCursor.value_or(cursor);
    lastCursor = cursor;
    const double pitchSign = controls.invertPitch ? -1.0 : 1.0;
    input.yawDelta = move.x * controls.mouseSensitivity * radiansPerCursorPixel;
    input.pitchDelta = move.y * controls.mouseSensitivity * pitchSign * radiansPerCursorPixel;
}

// The left stick turns as the cursor does (right like the mouse moved right, up like it moved
// up); the triggers add to the thrust keys; the right stick slides and lifts the free camera.
void InputState::addGamepad(const GLFWgamepadstate& pad, float frameTime, PlayerInput& input) const
{
    const double deadzone = controls.gamepadDeadzone;
    const glm::dvec2 left =
        stickResponse({pad.axes[GLFW_GAMEPAD_AXIS_LEFT_X], pad.axes[GLFW_GAMEPAD_AXIS_LEFT_Y]}, deadzone);
    const glm::dvec2 right =
        stickResponse({pad.axes[GLFW_GAMEPAD_AXIS_RIGHT_X], pad.axes[GLFW_GAMEPAD_AXIS_RIGHT_Y]}, deadzone);
    // The stick at full travel turns at the flyer's turn rate. Negative like radiansPerCursorPixel:
    // to the right turns toward decreasing yaw.
    const double turn = -Player::turnRate * static_cast<double>(frameTime) / 1000.0;
    input.yawDelta += left.x * turn;
    input.pitchDelta += left.y * (controls.invertPitch ? -turn : turn);
    input.thrust = clampAxis(input.thrust + triggerAmount(pad.axes[GLFW_GAMEPAD_AXIS_RIGHT_TRIGGER], deadzone) -
                             triggerAmount(pad.axes[GLFW_GAMEPAD_AXIS_LEFT_TRIGGER], deadzone));
    input.strafe = clampAxis(input.strafe + right.x);
    input.lift = clampAxis(input.lift - right.y);
}

// Every bound key, the keypad's Enter, and the gamepad's buttons: a gamepad that is gone holds
// nothing.
void InputState::remember(const InputDevice& device, const std::optional<GLFWgamepadstate>& pad)
{
    for (const ActionInfo& row : actionTable()) {
        const int key = controls.keys.key(row.action);
        keyWasDown[static_cast<std::size_t>(key)] = device.isPressed(key);
    }
    keyWasDown[GLFW_KEY_KP_ENTER] = device.isPressed(GLFW_KEY_KP_ENTER);
    for (std::size_t button = 0; button < padWasDown.size(); ++button)
        padWasDown[button] = pad && pad->buttons[button] == GLFW_PRESS;
}
