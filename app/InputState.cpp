#include "app/InputState.h"

#include "app/GamepadResponse.h"
#include "app/InputDevice.h"
#include "game/Player.h"
#include "messaging/PlayerInput.h"

#include <algorithm>
#include <utility>

namespace {

static_assert(GLFW_KEY_LAST + 1 == 349);
static_assert(GLFW_GAMEPAD_BUTTON_LAST + 1 == 15);

using Press = TickCommand::Press;

struct KeyPress {
    Action action;
    Press press;
};

// The bound keys that press, in the order their presses are read.
constexpr KeyPress keyPresses[] = {
    {Action::FreeCamera, Press::FreeCamera},
    {Action::DebugGeometry, Press::DebugGeometry},
    {Action::Help, Press::Help},
    {Action::Reset, Press::Reset},
    {Action::Mute, Press::Mute},
    {Action::Courses, Press::Courses},
    {Action::Pause, Press::Pause},
    {Action::ListUp, Press::ListUp},
    {Action::ListDown, Press::ListDown},
    {Action::ListChoose, Press::ListChoose},
    {Action::Quit, Press::Quit},
    {Action::Replay, Press::Replay},
    {Action::ReplayFaster, Press::ReplayFaster},
    {Action::ReplaySlower, Press::ReplaySlower},
    {Action::ReplayCamera, Press::ReplayCamera},
};

struct PadPress {
    int button;
    const char* name;
    Press press;
};

// The gamepad's layout is fixed. The D-pad's up and down move in the list and change a replay's
// speed: each press acts only where it means something.
constexpr PadPress padPresses[] = {
    {GLFW_GAMEPAD_BUTTON_RIGHT_BUMPER, "RB", Press::Replay},
    {GLFW_GAMEPAD_BUTTON_DPAD_UP, "D-pad up", Press::ReplayFaster},
    {GLFW_GAMEPAD_BUTTON_DPAD_DOWN, "D-pad down", Press::ReplaySlower},
    {GLFW_GAMEPAD_BUTTON_X, "X", Press::FreeCamera},
    {GLFW_GAMEPAD_BUTTON_BACK, "Back", Press::Help},
    {GLFW_GAMEPAD_BUTTON_Y, "Y", Press::Reset},
    {GLFW_GAMEPAD_BUTTON_START, "Start", Press::Pause},
    {GLFW_GAMEPAD_BUTTON_DPAD_UP, "D-pad up", Press::ListUp},
    {GLFW_GAMEPAD_BUTTON_DPAD_DOWN, "D-pad down", Press::ListDown},
    {GLFW_GAMEPAD_BUTTON_A, "A", Press::ListChoose},
    {GLFW_GAMEPAD_BUTTON_B, "B", Press::ListBack},
};

float axis(const std::array<bool, GLFW_KEY_LAST + 1>& down, int positiveKey, int negativeKey)
{
    const auto at = [&down](int key) { return down[static_cast<std::size_t>(key)] ? 1 : 0; };
    return static_cast<float>(at(positiveKey) - at(negativeKey));
}

float clampAxis(double value)
{
    return static_cast<float>(std::clamp(value, -1.0, 1.0));
}

} // namespace

InputState::InputState(const Controls& controlsIn) : controls{controlsIn} {}

TickCommand InputState::read(const InputDevice& device, float tickTime, bool playing)
{
    const std::optional<GLFWgamepadstate> pad = device.gamepad();
    const KeyStates down = keysDown(device);
    TickCommand command;
    addPresses(down, pad, command);
    command.quitHeld = down[static_cast<std::size_t>(controls.keys.key(Action::Quit))];
    command.pauseAsked = std::exchange(pauseRequested, false);
    if (playing) {
        command.scrub = scrubHeld(down, pad);
        addKeys(down, command.steering);
        addCursor(device, command.steering);
        if (pad)
            addGamepad(*pad, tickTime, command.steering);
        command.steering.tickMs = tickTime;
    } else {
        lastCursor.reset();
    }
    remember(down, pad);
    return command;
}

// Every bound key and the keypad's Enter, each read once: the window system may report a tap as
// down to the first reading only.
InputState::KeyStates InputState::keysDown(const InputDevice& device) const
{
    KeyStates down{};
    std::array<bool, keyCount> read{};
    const auto readOnce = [&](int key) {
        const auto at = static_cast<std::size_t>(key);
        if (!std::exchange(read[at], true))
            down[at] = device.isPressed(key);
    };
    for (const ActionInfo& row : actionTable())
        readOnce(controls.keys.key(row.action));
    readOnce(GLFW_KEY_KP_ENTER);
    return down;
}

// The keypad's Enter chooses too while choosing is Enter.
void InputState::addPresses(const KeyStates& down, const std::optional<GLFWgamepadstate>& pad,
                            TickCommand& command) const
{
    for (const KeyPress& binding : keyPresses)
        if (isNewPress(down, controls.keys.key(binding.action)))
            command.presses.push_back({binding.press});
    if (controls.keys.key(Action::ListChoose) == GLFW_KEY_ENTER && isNewPress(down, GLFW_KEY_KP_ENTER))
        command.presses.push_back({Press::ListChoose});
    for (const PadPress& binding : padPresses)
        if (isNewPadPress(pad, binding.button))
            command.presses.push_back({binding.press, binding.name});
}

// The replay's scrub keys, or the D-pad's left and right; both ways at once cancel out.
int InputState::scrubHeld(const KeyStates& down, const std::optional<GLFWgamepadstate>& pad) const
{
    const auto held = [&](Action action, int button) {
        return down[static_cast<std::size_t>(controls.keys.key(action))] || (pad && pad->buttons[button] == GLFW_PRESS);
    };
    return (held(Action::ReplayForward, GLFW_GAMEPAD_BUTTON_DPAD_RIGHT) ? 1 : 0) -
        (held(Action::ReplayBack, GLFW_GAMEPAD_BUTTON_DPAD_LEFT) ? 1 : 0);
}

bool InputState::isNewPress(const KeyStates& down, int key) const
{
    const auto at = static_cast<std::size_t>(key);
    return down[at] && !keyWasDown[at];
}

bool InputState::isNewPadPress(const std::optional<GLFWgamepadstate>& pad, int button) const
{
    return pad && pad->buttons[button] == GLFW_PRESS && !padWasDown[static_cast<std::size_t>(button)];
}

void InputState::addKeys(const KeyStates& down, PlayerInput& input) const
{
    const KeyBindings& keys = controls.keys;
    input.thrust = axis(down, keys.key(Action::Thrust), keys.key(Action::Brake));
    input.strafe = axis(down, keys.key(Action::CameraRight), keys.key(Action::CameraLeft));
    input.lift = axis(down, keys.key(Action::CameraUp), keys.key(Action::CameraDown));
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
void InputState::addGamepad(const GLFWgamepadstate& pad, float tickTime, PlayerInput& input) const
{
    const double deadzone = controls.gamepadDeadzone;
    const glm::dvec2 left =
        stickResponse({pad.axes[GLFW_GAMEPAD_AXIS_LEFT_X], pad.axes[GLFW_GAMEPAD_AXIS_LEFT_Y]}, deadzone);
    const glm::dvec2 right =
        stickResponse({pad.axes[GLFW_GAMEPAD_AXIS_RIGHT_X], pad.axes[GLFW_GAMEPAD_AXIS_RIGHT_Y]}, deadzone);
    // The stick at full travel turns at the flyer's turn rate. Negative like radiansPerCursorPixel:
    // to the right turns toward decreasing yaw.
    const double turn = -Player::turnRate * static_cast<double>(tickTime) / 1000.0;
    input.yawDelta += left.x * turn;
    input.pitchDelta += left.y * (controls.invertPitch ? -turn : turn);
    input.thrust = clampAxis(input.thrust + triggerAmount(pad.axes[GLFW_GAMEPAD_AXIS_RIGHT_TRIGGER], deadzone) -
                             triggerAmount(pad.axes[GLFW_GAMEPAD_AXIS_LEFT_TRIGGER], deadzone));
    input.strafe = clampAxis(input.strafe + right.x);
    input.lift = clampAxis(input.lift - right.y);
}

// The keys as read this tick, and the gamepad's buttons: a gamepad that is gone holds nothing.
void InputState::remember(const KeyStates& down, const std::optional<GLFWgamepadstate>& pad)
{
    keyWasDown = down;
    for (std::size_t button = 0; button < padWasDown.size(); ++button)
        padWasDown[button] = pad && pad->buttons[button] == GLFW_PRESS;
}
