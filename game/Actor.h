#pragma once

#include "messaging/ActorUpdate.h"
#include "messaging/Transform.h"
#include "messaging/UID.h"

#include <string>
#include <utility>

// One object of the game world: a model placed by a transform and, for an object with a collision
// volume, the debug model that draws that volume while the collision volumes are shown. The
// volume itself lives in the collision world, under the actor's id.
class Actor {
public:
    Actor(UID uid, std::string model, const Transform& placement = {});

    UID id() const { return id_; }
    const std::string& modelName() const { return modelName_; }
    const Transform& transform() const { return transform_; }
    bool showsDebug() const { return showDebug; }
    bool hasDebugModel() const { return !debugModelName_.empty(); }
    const std::string& debugModelName() const { return debugModelName_; }
    const Transform& debugTransform() const { return debugTransform_; }

    void setTransform(const Transform& placement) { transform_ = placement; }
    void setModelName(std::string model) { modelName_ = std::move(model); }
    void setShowDebug(bool show) { showDebug = show; }
    // The model that draws the actor's collision volume, placed relative to the actor.
    void setDebugModel(std::string model, const Transform& placement);

    // The copy of the actor that its ActorUpdate message carries.
    ActorUpdate actorUpdate() const;

private:
    UID id_;
    std::string modelName_;
    Transform transform_;
    bool showDebug = false;      // the collision volumes are shown
    std::string debugModelName_; // empty without a collision volume
    Transform debugTransform_;   // relative to transform_
};
