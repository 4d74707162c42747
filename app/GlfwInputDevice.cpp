/*
 * Key and cursor queries go straight to GLFW on each call, with nothing cached between them.
 */
#include "app/GlfwInputDevice.h"

#include <GLFW/glfw3.h>

bool GlfwInputDevice::isPressed(int key) const
{
    return glfwGetKey(window, key) == GLFW_PRESS;
}

glm::dvec2 GlfwInputDevice::cursorPosition() const
{
    glm::dvec2 position{0.0};
    glfwGetCursorPos(window, &position.x, &position.y);
    return position;
}
