/*
 * Checks what an actor holds when built from an id and a model name alone, and that actorUpdate
 * gives a snapshot independent of the actor. The second test fills the actor with values unlike
 * the defaults, takes the copy, then changes the actor and reads the copy again.
 */
#include "game/Actor.h"

#include "messaging/ModelNames.h"

#include <glm/ext/matrix_transform.hpp>
#include <gtest/gtest.h>

namespace {

// The identity placement: no rotation, at the origin, at scale one.
void expectDefaultTransform(const Transform& transform)
{
    EXPECT_EQ(transform.rotation, glm::mat4(1.0f));
    EXPECT_EQ(transform.position, glm::vec3(0.0f));
    EXPECT_EQ(transform.scale, glm::vec3(1.0f));
}

TEST(Actor, StartsAtItsPlacementWithoutDebugModel)
{
    const Actor actor{UID{4}, modelNames::skydome};
    EXPECT_EQ(actor.id(), UID{4});
    EXPECT_EQ(actor.modelName(), modelNames::skydome);
    EXPECT_FALSE(actor.showsDebug());
    EXPECT_FALSE(actor.hasDebugModel());
    expectDefaultTransform(actor.transform());
    expectDefaultTransform(actor.debugTransform());
}

// The renderer gets a copy of everything it draws the actor with; later changes to the actor do
// not reach a copy already made.
TEST(Actor, UpdateCarriesACopyOfWhatTheRendererDraws)
{
    // A turn of one radian and a position off the origin differ from the default transform, so a
    // field that was not carried over would show.
    Actor actor{UID{11}, modelNames::greyRing,
                Transform{glm::rotate(glm::mat4{1.0f}, 1.0f, glm::vec3{0.0f, 1.0f, 0.0f}), glm::vec3{5.0f, 6.0f, 7.0f},
                          glm::vec3{1.0f}}};
    actor.setDebugModel(modelNames::cylinderZ,
                        Transform{glm::mat4{1.0f}, glm::vec3{0.0f}, glm::vec3{6.2f, 6.2f, 0.3f}});
    actor.setShowDebug(true);
    const ActorUpdate copy = actor.actorUpdate();
    EXPECT_EQ(copy.id, UID{11});
    EXPECT_EQ(copy.modelName, modelNames::greyRing);
    EXPECT_EQ(copy.transform.position, glm::vec3(5.0f, 6.0f, 7.0f));
    EXPECT_EQ(copy.transform.rotation, actor.transform().rotation);
    EXPECT_TRUE(copy.showDebug);
    EXPECT_EQ(copy.debugModelName, modelNames::cylinderZ);
    EXPECT_EQ(copy.debugTransform.scale, glm::vec3(6.2f, 6.2f, 0.3f));

    // Each value set here differs from the one copied, so a copy that still referred to the actor
    // would fail the checks below.
    actor.setModelName(modelNames::greenRing);
    actor.setTransform(Transform{});
    actor.setShowDebug(false);
    EXPECT_EQ(copy.modelName, modelNames::greyRing);
    EXPECT_EQ(copy.transform.position, glm::vec3(5.0f, 6.0f, 7.0f));
    EXPECT_TRUE(copy.showDebug);
}

} // namespace
