#pragma once

#include <cstdint>

// A key of the replay while it shows (PlayMode says whether it does). The scrubs are held: one is
// posted every tick the key is down.
enum class ReplayKey : std::uint8_t {
    Faster,  // the next speed up, to 4 at most
    Slower,  // and down, to 1/4 at least
    Camera,  // chase, trackside, free, and round again
    Pause,   // pauses, or goes on when paused
    Hold,    // pauses; a paused replay stays paused (the window lost the focus)
    Back,    // scrubs back this tick
    Forward, // and forward
};
