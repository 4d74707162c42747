#pragma once

#include <glm/vec2.hpp>

// What the input step reads each frame: key levels and the cursor position. The game reads a
// GLFW window through it; tests script it.
class InputDevice {
public:
    virtual ~InputDevice() = default;

    virtual bool isPressed(int key) const = 0; // GLFW key code
    virtual glm::dvec2 cursorPosition() const = 0;
};
