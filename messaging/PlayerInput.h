#pragma once

#include <cstdint>

// Turn for one pixel of cursor motion: moving right or down turns left or pitches up.
inline constexpr double radiansPerCursorPixel = -0.001;

// One tick of the player's controls.
struct PlayerInput {
    // Axes from -1 to 1: a key gives a whole unit, a gamepad's sticks and triggers any amount.
    float strafe = 0.0f;     // -1 A, +1 D
    float thrust = 0.0f;     // +1 W, -1 S
    float lift = 0.0f;       // +1 SPACE, -1 LEFT_SHIFT
    double pitchDelta = 0.0; // radians: vertical cursor pixels x radiansPerCursorPixel
    double yawDelta = 0.0;   // radians: horizontal cursor pixels x radiansPerCursorPixel
    float tickMs = 0.0f;     // the tick's length, milliseconds
};
