#pragma once

#include "messaging/Transform.h"
#include "messaging/UID.h"

#include <string>

// What the renderer needs of one actor: the model it shows and where, and, while the collision
// volumes are shown, the debug model drawn over the actor's volume (an actor without a volume has
// no debug model and shows none).
struct ActorUpdate {
    UID id{};
    std::string modelName{};
    Transform transform{};
    bool showDebug = false;       // the collision volumes are shown
    std::string debugModelName{}; // empty for an actor without a collision volume
    Transform debugTransform{};   // relative to transform: rotation and scale multiplied, position added
};
