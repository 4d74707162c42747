#pragma once

#include "messaging/UID.h"

#include <glm/vec3.hpp>

#include <memory>
#include <vector>

class btCollisionDispatcher;
class btCollisionObject;
class btCollisionWorld;
class btCylinderShapeZ;
class btDefaultCollisionConfiguration;
struct btDbvtBroadphase;

// Bullet's collision detection (no dynamics) over the game's volumes, each a cylinder along world
// Z tagged with the id of the actor it belongs to. Owns every Bullet object; they go with it.
class CollisionWorld {
public:
    CollisionWorld();
    ~CollisionWorld();

    CollisionWorld(const CollisionWorld&) = delete;
    CollisionWorld& operator=(const CollisionWorld&) = delete;

    // A new volume, in filter group 1 against every group. It stays at the origin until moved.
    void addCylinder(UID id, glm::vec3 halfExtents);
    // Takes the id's volume out of the world (a course's rings, when another course is flown). An
    // unknown id is ignored.
    void remove(UID id);
    // Places the id's volume at the position; volumes never turn. An unknown id is ignored.
    void moveTo(UID id, glm::vec3 position);

    // One pass of Bullet's discrete detection over every volume.
    void detect();
    // The ids whose volumes came close to `id`'s in the last pass, one per contact manifold, in
    // Bullet's order. Bullet keeps a manifold for every pair whose bounding boxes overlap once its
    // narrow phase has seen them, so this is "close", not "in contact": no contact point is read.
    std::vector<UID> touching(UID id) const;

    int volumeCount() const;
    int manifoldCount() const;
    // The half extents the id's cylinder was made with, Bullet's margin included; zero if none.
    glm::vec3 halfExtentsOf(UID id) const;

private:
    struct Volume {
        UID id;
        std::unique_ptr<btCylinderShapeZ> shape;
        std::unique_ptr<btCollisionObject> object;
    };
    const Volume* find(UID id) const;

    // Declared in the order they are needed: the world is destroyed first and unregisters the
    // volumes while they are still alive, then the volumes and the parts the world used go.
    std::unique_ptr<btDefaultCollisionConfiguration> configuration;
    std::unique_ptr<btCollisionDispatcher> dispatcher;
    std::unique_ptr<btDbvtBroadphase> broadphase;
    std::vector<Volume> volumes;
    std::unique_ptr<btCollisionWorld> world;
};
