#pragma once

#include "app/InputDevice.h"

#include <iosfwd>
#include <optional>
#include <string>

// The gamepad the game reads: the first connected one that GLFW's standard mapping knows, kept
// until it is pulled out. Plugging one in and pulling it out each say one line.
class GamepadSlot {
public:
    // The state of the gamepad in use now, none without one. Call once a frame, after GLFW has
    // polled its events.
    std::optional<GLFWgamepadstate> poll(std::ostream& log);

private:
    int joystick = -1; // GLFW's joystick id of the gamepad in use; -1 for none
    std::string name;
};
