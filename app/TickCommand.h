#pragma once

#include "messaging/PlayerInput.h"

#include <cstdint>
#include <vector>

// What the player did in one tick, as the input step read it from the keys, the pointer and the
// gamepad. It means nothing yet: what a press does depends on what the game is doing, and
// PlayState's press table decides it.
struct TickCommand {
    enum class Press : std::uint8_t {
        FreeCamera,
        DebugGeometry,
        Help,
        Reset,
        Mute,
        Courses,
        Pause,
        ListUp,
        ListDown,
        ListChoose,
        ListBack, // the gamepad's B
        Quit,
        Replay,
        ReplayFaster,
        ReplaySlower,
        ReplayCamera,
    };

    struct Pressed {
        Press press;
        const char* padButton = nullptr; // the gamepad's button ("X"), or null for a key
    };

    std::vector<Pressed> presses; // new presses, the keys' before the gamepad's
    PlayerInput steering;         // the flying keys, the pointer's motion and the sticks
    bool quitHeld = false;        // the quit key is down
    bool pauseAsked = false;      // the window lost focus
    int scrub = 0;                // a replay's scrub key held: -1 back, +1 forward
};
