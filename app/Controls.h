#pragma once

#include "app/KeyBindings.h"

// How the player's hands reach the game: the keys, the mouse's feel and the gamepad's dead zone
// (the settings' [keys] and [input] sections).
struct Controls {
    KeyBindings keys;
    double mouseSensitivity = 1.0; // factor on the cursor's motion, 0.1 to 10
    bool invertPitch = false;      // moving the mouse or the left stick up pitches down
    double gamepadDeadzone = 0.15; // share of a stick's or trigger's travel that does nothing, 0 to 0.9
};
