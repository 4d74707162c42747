#pragma once

#include "app/InputDevice.h"

#include <set>

// Keys and cursor as a test sets them, in place of a window.
class ScriptedDevice : public InputDevice {
public:
    bool isPressed(int key) const override { return held.count(key) != 0; }
    glm::dvec2 cursorPosition() const override { return cursor; }

    std::set<int> held;
    glm::dvec2 cursor{0.0};
};
