#pragma once

#include "messaging/PlayerUpdateData.h"

// One of the player's updates as the trails take it: where the flyer is, and whether the trails
// start afresh there (a new run) instead of spawning along the jump.
struct TrailAim {
    PlayerUpdateData player;
    bool restart = false;
};
