#pragma once

#include "app/InputDevice.h"

#include <optional>

// The window's keys and cursor, and the gamepad's state as read for this frame (GamepadSlot).
class GlfwInputDevice : public InputDevice {
public:
    explicit GlfwInputDevice(GLFWwindow* glfwWindow, std::optional<GLFWgamepadstate> pad = std::nullopt)
        : window{glfwWindow}, padState{pad}
    {
    }

    bool isPressed(int key) const override;
    glm::dvec2 cursorPosition() const override;
    std::optional<GLFWgamepadstate> gamepad() const override { return padState; }

private:
    GLFWwindow* window; // not owned
    std::optional<GLFWgamepadstate> padState;
};
