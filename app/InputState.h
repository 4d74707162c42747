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
// X the free camera, Back the help, Y reset, Start the pause, the D-pad, A and B the list's).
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
    void addPresses(const InputDevice& device, const std::optional<GLFWgamepadstate>& pad,
                    TickCommand& command) const;
    bool isNewPress(const InputDevice& device, int key) const;
    bool isNewPadPress(const std::optional<GLFWgamepadstate>& pad, int button) const;
    void addKeys(const InputDevice& device, PlayerInput& input) const;
    void addCursor(const InputDevice& device, PlayerInput& input);
    void addGamepad(const GLFWgamepadstate& pad, float tickTime, PlayerInput& input) const;
    void remember(const InputDevice& device, const std::optional<GLFWgamepadstate>& pad);

    Controls controls;
    // The first reading is the reference: wherever the pointer starts, the first tick has no
    // motion and every run starts level.
    std::optional<glm::dvec2> lastCursor;
    static constexpr int keyCount = 349; // GLFW's highest key code plus one
    std::array<bool, keyCount> keyWasDown{};
    std::array<bool, 15> padWasDown{}; // GLFW's gamepad buttons; all up while there is no gamepad
    bool pauseRequested = false;
};
