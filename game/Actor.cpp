/*
 * Holds one actor's state and packs it whole into its update message, so model, placement and
 * debug state travel together.
 */
#include "game/Actor.h"

#include <utility>

Actor::Actor(UID uid, std::string model, const Transform& placement)
    : id_{uid}, modelName_{std::move(model)}, transform_{placement}
{
}

// Leaves showDebug alone; giving a debug model does not show it.
void Actor::setDebugModel(std::string model, const Transform& placement)
{
    debugModelName_ = std::move(model);
    debugTransform_ = placement;
}

ActorUpdate Actor::actorUpdate() const
{
    return ActorUpdate{id_, modelName_, transform_, showDebug, debugModelName_, debugTransform_};
}
