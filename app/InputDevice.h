#pragma once

// Only GLFW's types here; the files that draw include GLEW's GL header themselves.
#define GLFW_INCLUDE_NONE
#include <GLFW/glfw3.h>
#include <glm/vec2.hpp>

#include <optional>

// What the input step reads each frame: key levels, the cursor position and the gamepad. The game
// reads a GLFW window and the first connected gamepad through it; tests script it.
class InputDevice {
public:
    virtual ~InputDevice() = default;

    virtual bool isPressed(int key) const = 0; // GLFW key code
    virtual glm::dvec2 cursorPosition() const = 0;
    // The gamepad's buttons and axes as GLFW's standard mapping reads them; none while no gamepad
    // is connected.
    virtual std::optional<GLFWgamepadstate> gamepad() const { return std::nullopt; }
};
