/*
 * Each poll drops a lost joystick, searches for another if none is held, then reads its state, so
 * a replacement can answer in the same call.
 */
#include "app/GamepadSlot.h"

#include <ostream>

std::optional<GLFWgamepadstate> GamepadSlot::poll(std::ostream& log)
{
    if (joystick >= 0 && glfwJoystickIsGamepad(joystick) != GLFW_TRUE) {
        log << "Gamepad disconnected: " << name << std::endl;
        joystick = -1;
    }
    for (int id = GLFW_JOYSTICK_1; joystick < 0 && id <= GLFW_JOYSTICK_LAST; ++id) {
        if (glfwJoystickIsGamepad(id) != GLFW_TRUE)
            continue;
        joystick = id;
        const char* gamepadName = glfwGetGamepadName(id);
        name = gamepadName ? gamepadName : "a gamepad";
        log << "Gamepad connected: " << name << std::endl;
    }
    GLFWgamepadstate state{};
    // A failed read keeps the id; the next poll checks it again.
    if (joystick < 0 || glfwGetGamepadState(joystick, &state) != GLFW_TRUE)
        return std::nullopt;
    return state;
}
