/*
 * Wraps a Bullet collision world whose volumes are looked up by actor id. Volumes are added and
 * moved first, detect() then refreshes Bullet's contact manifolds, and touching() reads the ids
 * back out of them. Results therefore describe the last pass, not moves made since.
 */
#include "game/CollisionWorld.h"

#include <btBulletCollisionCommon.h>

#include <algorithm>

// Members initialise in declaration order, so the raw pointers handed to the dispatcher and the
// world already point to live objects.
CollisionWorld::CollisionWorld()
    : configuration{std::make_unique<btDefaultCollisionConfiguration>(btDefaultCollisionConstructionInfo{})},
      dispatcher{std::make_unique<btCollisionDispatcher>(configuration.get())},
      broadphase{std::make_unique<btDbvtBroadphase>()}, world{std::make_unique<btCollisionWorld>(
                                                            dispatcher.get(), broadphase.get(), configuration.get())}
{
}

// Defined here, where the Bullet types are complete, as the unique_ptr members need for deletion.
CollisionWorld::~CollisionWorld() = default;

void CollisionWorld::addCylinder(UID id, glm::vec3 halfExtents)
{
    Volume volume{id, std::make_unique<btCylinderShapeZ>(btVector3{halfExtents.x, halfExtents.y, halfExtents.z}),
                  std::make_unique<btCollisionObject>()};
    volume.object->setCollisionShape(volume.shape.get());
    // touching() maps contact pairs back to actors through this index.
    volume.object->setUserIndex(id.value);
    world->addCollisionObject(volume.object.get(), 1, -1);
    // Bullet keeps raw pointers to the shape and object. Both live on the heap, so moving the
    // Volume, or a later growth of the vector, leaves those pointers valid.
    volumes.push_back(std::move(volume));
}

void CollisionWorld::remove(UID id)
{
    const auto found = std::find_if(volumes.begin(), volumes.end(), [id](const Volume& v) { return v.id == id; });
    if (found == volumes.end())
        return;
    // Must precede the erase, which destroys the object the world still points to.
    world->removeCollisionObject(found->object.get());
    volumes.erase(found);
}

void CollisionWorld::moveTo(UID id, glm::vec3 position)
{
    const Volume* volume = find(id);
    if (!volume)
        return;
    btTransform placement;
    placement.setIdentity();
    placement.setOrigin(btVector3{position.x, position.y, position.z});
    volume->object->setWorldTransform(placement);
}

void CollisionWorld::detect()
{
    world->performDiscreteCollisionDetection();
}

std::vector<UID> CollisionWorld::touching(UID id) const
{
    std::vector<UID> others;
    btDispatcher* pairs = world->getDispatcher();
    for (int k = 0; k < pairs->getNumManifolds(); ++k) {
        const btPersistentManifold* manifold = pairs->getManifoldByIndexInternal(k);
        const int first = manifold->getBody0()->getUserIndex();
        const int second = manifold->getBody1()->getUserIndex();
        // The id may be either body of a pair: for id 7, pairs (7, 3) and (5, 7) give 3 and 5.
        if (first == id.value)
            others.push_back(UID{second});
        else if (second == id.value)
            others.push_back(UID{first});
    }
    return others;
}

int CollisionWorld::volumeCount() const
{
    return world->getNumCollisionObjects();
}

int CollisionWorld::manifoldCount() const
{
    return world->getDispatcher()->getNumManifolds();
}

glm::vec3 CollisionWorld::halfExtentsOf(UID id) const
{
    const Volume* volume = find(id);
    if (!volume)
        return glm::vec3{0.0f};
    // Bullet stores the extents less its margin; this call adds the margin back.
    const btVector3 extents = volume->shape->getHalfExtentsWithMargin();
    return glm::vec3{extents.x(), extents.y(), extents.z()};
}

const CollisionWorld::Volume* CollisionWorld::find(UID id) const
{
    const auto found = std::find_if(volumes.begin(), volumes.end(), [id](const Volume& v) { return v.id == id; });
    // The pointer holds only until `volumes` next changes.
    return found != volumes.end() ? &*found : nullptr;
}
