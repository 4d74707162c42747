#pragma once

#include "messaging/PlayerUpdate.h"

// One of the player's updates as the trails take it: where the flyer is, and whether the trails
// start afresh there (a new run) instead of spawning along the jump.
struct TrailAim {
    PlayerUpdate player;
    bool restart = false;
};
