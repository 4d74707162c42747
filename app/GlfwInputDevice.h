#pragma once

#include "app/InputDevice.h"

struct GLFWwindow;

class GlfwInputDevice : public InputDevice {
public:
    explicit GlfwInputDevice(GLFWwindow* glfwWindow) : window{glfwWindow} {}

    bool isPressed(int key) const override;
    glm::dvec2 cursorPosition() const override;

private:
    GLFWwindow* window; // not owned
};
