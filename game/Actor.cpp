#include "game/Actor.h"

#include <btBulletCollisionCommon.h>

#include <utility>

Actor::Actor(UID uid, std::string model) : modelName{std::move(model)}, id{uid} {}

Actor::~Actor() = default;

void Actor::update(float /*frameTime*/)
{
    if (!collisionObject)
        return;
    btTransform placement;
    placement.setIdentity();
    placement.setOrigin(btVector3{transform.position.x, transform.position.y, transform.position.z});
    collisionObject->setWorldTransform(placement);
}

void Actor::attachCollision(std::shared_ptr<btCylinderShapeZ> shape, std::shared_ptr<btCollisionWorld> world,
                            std::string debugModel)
{
    collisionShape = std::move(shape);
    collisionObject = std::make_shared<btCollisionObject>();
    collisionObject->setCollisionShape(collisionShape.get());
    // The ring test maps contact pairs back to actors through this index.
    collisionObject->setUserIndex(id.value);
    debugModelName = std::move(debugModel);
    world->addCollisionObject(collisionObject.get(), 1, -1);
}
