#pragma once

#include "app/Controls.h"
#include "messaging/MessageType.h"

#include <glm/vec2.hpp>

#include <array>
#include <iosfwd>
#include <optional>

class InputDevice;
class MessageBus;
class PlayState;
struct PlayerInput;
struct GLFWgamepadstate;

// The once-per-tick input step: held keys, cursor motion and the gamepad's sticks and triggers
// become one PlayerInput message; the keys of the toggles, reset and mute and the gamepad's
// buttons post one message per press. The pause key (or the gamepad's Start, or a pause asked
// for) pauses the game (PlayState) after the tick it was seen in. While it is paused the keys that
// do not touch the race act at once (help, mute, the pause key, which resumes, and quit); a press
// of a key that would change the race (reset, free camera, debug geometry) does nothing and is
// said on `log`; the flying keys and the pointer wait for the game to go on. The courses key opens
// the course list (pausing the game); while it shows, only its own keys and the mute are read.
class InputState {
public:
    InputState(PlayState& play, const Controls& controls, std::ostream& log);

    // Returns false when the quit key is held: the game should close, and nothing else happens
    // in this tick.
    bool process(const InputDevice& device, MessageBus& bus, float frameTime);

    // The window lost focus: the next step pauses as the pause key would (if not paused already).
    void requestPause() { pauseRequested = true; }

private:
    void processPaused(const InputDevice& device, const std::optional<GLFWgamepadstate>& pad, MessageBus& bus);
    void processCourseList(const InputDevice& device, const std::optional<GLFWgamepadstate>& pad, MessageBus& bus);
    void postPressEdges(const InputDevice& device, const std::optional<GLFWgamepadstate>& pad, MessageBus& bus);
    void postPausedEdges(const InputDevice& device, const std::optional<GLFWgamepadstate>& pad, MessageBus& bus);
    void post(MessageType kind, MessageBus& bus);
    bool isNewPress(const InputDevice& device, int key) const;
    bool isNewPadPress(const std::optional<GLFWgamepadstate>& pad, int button) const;
    void addKeys(const InputDevice& device, PlayerInput& input) const;
    void addCursor(const InputDevice& device, PlayerInput& input);
    void addGamepad(const GLFWgamepadstate& pad, float frameTime, PlayerInput& input) const;
    void remember(const InputDevice& device, const std::optional<GLFWgamepadstate>& pad);

    PlayState& play;
    Controls controls;
    std::ostream& log;
    // The first reading is the reference: wherever the pointer starts, the first frame has no
    // motion and every run starts level. Forgotten on resume, where the pointer was free.
    std::optional<glm::dvec2> lastCursor;
    static constexpr int keyCount = 349; // GLFW's highest key code plus one
    std::array<bool, keyCount> keyWasDown{};
    std::array<bool, 15> padWasDown{}; // GLFW's gamepad buttons; all up while there is no gamepad
    bool quitClosedList = false;       // the quit key closed the course list and is still held
    bool pauseRequested = false;
};
