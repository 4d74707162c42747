#pragma once

#include "messaging/Transform.h"
#include "messaging/UID.h"

#include <memory>
#include <string>

class btCollisionObject;
class btCollisionWorld;
class btCylinderShapeZ;

// One object of the game world: a model placed by a transform, optionally with a collision
// volume and a debug model that draws it. Copies share the collision object and shape, so
// actors travel by value in bus messages. The collision world only points at the object:
// whoever drops the last copy holding it must have removed it from the world first.
class Actor {
public:
    Actor(UID uid, std::string model);
    Actor(const Actor&) = default;
    Actor(Actor&&) = default;
    Actor& operator=(const Actor&) = default;
    Actor& operator=(Actor&&) = default;
    virtual ~Actor();

    // Moves the collision object to the actor's position. The frame time is unused; the
    // collision volume never rotates or scales with the drawn model.
    virtual void update(float frameTime);

    // Gives the actor a new collision object with this shape, tagged with the actor's id as
    // user index, and registers it in the world (filter group 1, all mask bits). Its world
    // transform stays at the origin until the next update.
    void attachCollision(std::shared_ptr<btCylinderShapeZ> shape, std::shared_ptr<btCollisionWorld> world,
                         std::string debugModelName);

    bool showDebug = false; // draw debugModelName too, when there is a collision object
    Transform transform;
    std::shared_ptr<btCollisionObject> collisionObject;
    std::shared_ptr<btCylinderShapeZ> collisionShape;
    std::string modelName;
    UID id;
    std::string debugModelName; // "cylinderZ" once collision is attached
    Transform debugTransform;   // relative to transform
};
