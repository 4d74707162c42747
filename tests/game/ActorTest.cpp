#include "game/Actor.h"
#include "game/GameState.h"

#include "messaging/ModelNames.h"

#include <btBulletCollisionCommon.h>
#include <glm/ext/matrix_transform.hpp>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// A bare collision world, torn down in the order the game uses: objects out, world, then its parts.
class ActorTest : public ::testing::Test {
protected:
    ~ActorTest() override
    {
        for (const auto& object : registered)
            world->removeCollisionObject(object.get());
        world.reset();
    }

    std::shared_ptr<btCylinderShapeZ> disc()
    {
        return std::make_shared<btCylinderShapeZ>(btVector3{3.1f, 3.1f, 0.15f});
    }

    void attach(Actor& actor)
    {
        actor.attachCollision(disc(), world, modelNames::cylinderZ);
        registered.push_back(actor.collisionObject);
    }

    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    std::shared_ptr<btCollisionWorld> world =
        std::make_shared<btCollisionWorld>(&dispatcher, &broadphase, &configuration);
    std::vector<std::shared_ptr<btCollisionObject>> registered; // kept alive until unregistered
};

void expectDefaultTransform(const Transform& transform)
{
    EXPECT_EQ(transform.rotation, glm::mat4(1.0f));
    EXPECT_EQ(transform.position, glm::vec3(0.0f));
    EXPECT_EQ(transform.scale, glm::vec3(1.0f));
}

TEST_F(ActorTest, StartsAtTheOriginWithoutCollisionOrDebugModel)
{
    Actor actor{UID{4}, modelNames::skydome};
    EXPECT_EQ(actor.id, UID{4});
    EXPECT_EQ(actor.modelName, modelNames::skydome);
    EXPECT_FALSE(actor.showDebug);
    EXPECT_TRUE(actor.debugModelName.empty());
    EXPECT_FALSE(actor.collisionObject);
    EXPECT_FALSE(actor.collisionShape);
    expectDefaultTransform(actor.transform);
    expectDefaultTransform(actor.debugTransform);

    actor.transform.position = glm::vec3{1.0f, 2.0f, 3.0f};
    actor.update(GameState::tickTime);
    EXPECT_EQ(actor.transform.position, glm::vec3(1.0f, 2.0f, 3.0f));
}

TEST_F(ActorTest, AttachRegistersAnObjectTaggedWithTheId)
{
    Actor actor{UID{11}, modelNames::greyRing};
    actor.transform.position = glm::vec3{5.0f, 6.0f, 7.0f};
    attach(actor);

    ASSERT_TRUE(actor.collisionObject);
    EXPECT_EQ(actor.collisionObject->getUserIndex(), 11);
    EXPECT_EQ(actor.collisionObject->getCollisionShape(), actor.collisionShape.get());
    EXPECT_EQ(actor.debugModelName, modelNames::cylinderZ);
    EXPECT_EQ(world->getNumCollisionObjects(), 1);
    const btBroadphaseProxy* proxy = actor.collisionObject->getBroadphaseHandle();
    ASSERT_NE(proxy, nullptr);
    EXPECT_EQ(proxy->m_collisionFilterGroup, 1);
    EXPECT_EQ(proxy->m_collisionFilterMask, -1);
    // Not placed until the owner's next update.
    EXPECT_EQ(actor.collisionObject->getWorldTransform().getOrigin(), btVector3(0.0f, 0.0f, 0.0f));
}

TEST_F(ActorTest, UpdatePlacesTheObjectAtThePositionWithoutTurningIt)
{
    Actor actor{UID{2}, modelNames::greyRing};
    attach(actor);
    actor.transform.rotation = glm::rotate(glm::mat4{1.0f}, 1.0f, glm::vec3{0.0f, 1.0f, 0.0f});
    actor.transform.position = glm::vec3{0.1f, -80.3f, 1e6f};
    actor.transform.scale = glm::vec3{3.0f};
    actor.update(GameState::tickTime);

    const btTransform& placed = actor.collisionObject->getWorldTransform();
    EXPECT_EQ(placed.getOrigin(), btVector3(0.1f, -80.3f, 1e6f));
    btMatrix3x3 identity;
    identity.setIdentity();
    EXPECT_EQ(placed.getBasis(), identity);
}

TEST_F(ActorTest, CopiesShareTheCollisionObjectAndDroppingOneKeepsItRegistered)
{
    Actor actor{UID{3}, modelNames::greyRing};
    attach(actor);
    {
        const Actor copy = actor;
        EXPECT_EQ(copy.collisionObject, actor.collisionObject);
        EXPECT_EQ(copy.collisionShape, actor.collisionShape);
        EXPECT_EQ(actor.collisionObject.use_count(), 3); // actor, copy, fixture
    }
    EXPECT_EQ(actor.collisionObject.use_count(), 2);
    EXPECT_EQ(world->getNumCollisionObjects(), 1);
    EXPECT_EQ(world->getCollisionObjectArray()[0], actor.collisionObject.get());

    // Attaching again replaces the object; the old one is the caller's to unregister.
    btCollisionObject* first = actor.collisionObject.get();
    attach(actor);
    EXPECT_NE(actor.collisionObject.get(), first);
    EXPECT_EQ(world->getNumCollisionObjects(), 2);
}

} // namespace
