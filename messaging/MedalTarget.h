#pragma once

#include "messaging/Medal.h"

// The next medal of the course to reach and the time it takes (Medal::None when the course has no
// author time or every medal is won), and whose run the ghost flies.
struct MedalTarget {
    Medal medal = Medal::None;
    float seconds = 0.0f;
    bool authorGhost = false; // the author's run, not the player's best
    bool hasMedals = false;   // the course has an author's time
};
