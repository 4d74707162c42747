#pragma once

#include <cstdint>

// Turn for one pixel of cursor motion: moving right or down turns left or pitches up.
inline constexpr double radiansPerCursorPixel = -0.001;

// One frame of the player's controls.
struct PlayerInput {
    std::int8_t strafe = 0;  // -1 A, +1 D
    std::int8_t thrust = 0;  // +1 W, -1 S
    std::int8_t lift = 0;    // +1 SPACE, -1 LEFT_SHIFT
    double pitchDelta = 0.0; // radians: vertical cursor pixels x radiansPerCursorPixel
    double yawDelta = 0.0;   // radians: horizontal cursor pixels x radiansPerCursorPixel
    float frameTime = 0.0f;  // milliseconds
};
