#pragma once

#include "app/Controls.h"
#include "app/TickCommand.h"

#include <glm/vec2.hpp>

#include <array>
#include <optional>

class InputDevice;
struct GLFWgamepadstate;

// The once-per-tick input step: the keys, the pointer and the gamepad become one plain command.
// Held flying keys, the cursor's motion and the gamepad's sticks and triggers become the steering;
// a new press of a bound key or a gamepad button becomes a press (the gamepad's layout is fixed:
// X the free camera, Back the help, Y reset, Start the pause, the D-pad, A and B the list's, RB the
// replay, the D-pad's up and down its speed); the replay's scrub keys and the D-pad's left and
// right are read as held.
// What a press does is PlayState's.
class InputState {
public:
    explicit InputState(const Controls& controls);

    // The command of one tick of `tickTime` milliseconds. While the game does not play the
    // pointer is free: its motion is not read, and the first reading once it plays again is the
    // reference.
    TickCommand read(const InputDevice& device, float tickTime, bool playing);

    // The window lost focus: the next command asks for a pause.
    void requestPause() { pauseRequested = true; }

private:
    static constexpr int keyCount = 349; // GLFW's highest key code plus one
    using KeyStates = std::array<bool, keyCount>;

    KeyStates keysDown(const InputDevice& device) const;
    void addPresses(const KeyStates& down, const std::optional<GLFWgamepadstate>& pad, TickCommand& command) const;
    int scrubHeld(const KeyStates& down, const std::optional<GLFWgamepadstate>& pad) const;
    bool isNewPress(const KeyStates& down, int key) const;
    bool isNewPadPress(const std::optional<GLFWgamepadstate>& pad, int button) const;
    void addKeys(const KeyStates& down, PlayerInput& input) const;
    void addCursor(const InputDevice& device, PlayerInput& input);
    void addGamepad(const GLFWgamepadstate& pad, float tickTime, PlayerInput& input) const;
    void remember(const KeyStates& down, const std::optional<GLFWgamepadstate>& pad);

    Controls controls;
    // The first reading is the reference: wherever the pointer starts, the first tick has no
    // motion and every run starts level.
    std::optional<glm::dvec2> lastCursor;
    KeyStates keyWasDown{};
    std::array<bool, 15> padWasDown{}; // GLFW's gamepad buttons; all up while there is no gamepad
    bool pauseRequested = false;
};
