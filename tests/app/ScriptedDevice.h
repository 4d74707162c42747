#pragma once

#include "app/InputDevice.h"

#include <optional>
#include <set>

// Keys, cursor and gamepad as a test sets them, in place of a window.
class ScriptedDevice : public InputDevice {
public:
    bool isPressed(int key) const override { return held.count(key) != 0; }
    glm::dvec2 cursorPosition() const override { return cursor; }
    std::optional<GLFWgamepadstate> gamepad() const override { return pad; }

    std::set<int> held;
    glm::dvec2 cursor{0.0};
    std::optional<GLFWgamepadstate> pad; // none: no gamepad connected
};
