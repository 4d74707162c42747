#include "game/GameState.h"

#include "messaging/Message.h"
#include "messaging/MessageBus.h"
#include "messaging/ModelNames.h"
#include "messaging/PlayerInput.h"
#include "support/BusRecorder.h"
#include "support/CaptureStream.h"

#include <btBulletCollisionCommon.h>
#include <glm/ext/matrix_transform.hpp>
#include <glm/ext/scalar_constants.hpp>
#include <glm/trigonometric.hpp>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::StartsWith;

constexpr float frameTime = GameState::tickTime;
constexpr int ringCount = 17;
constexpr int playerId = 18;
const glm::vec3 playerStart{-60.0f, 120.0f, 140.0f};

// Bullet keeps the extents minus its collision margin: add it back, with rounding.
void expectHalfExtents(const btCylinderShapeZ& shape, const btVector3& expected)
{
    const btVector3 halfExtents = shape.getHalfExtentsWithMargin();
    for (int axis = 0; axis < 3; ++axis)
        EXPECT_NEAR(halfExtents[axis], expected[axis], 1e-6f) << "axis " << axis;
}

// A game state as the application holds it, with a recorder where the renderer would be.
class GameStateTest : public ::testing::Test {
protected:
    // Delivers what is queued and returns it described, oldest first.
    std::vector<std::string> deliver()
    {
        recorder.clear();
        bus.notify();
        return recorder.descriptions();
    }

    // The application's start: announcements delivered, one reset, its messages delivered.
    void start()
    {
        CaptureStream console;
        deliver();
        game.reset(false);
        deliver();
    }

    const Actor& ring(int index) { return game.getActor(game.courseRingIds()[index]); }

    // Puts the player into a ring and runs one frame.
    std::string flyInto(int index)
    {
        CaptureStream console;
        game.sharedPlayer()->transform.position = ring(index).transform.position;
        game.update(frameTime);
        return console.text();
    }

    // Whether Bullet holds a contact manifold for the player and this ring.
    bool touching(int index)
    {
        btDispatcher* dispatcher = game.sharedCollisionWorld()->getDispatcher();
        const int ringId = game.courseRingIds()[index].value;
        for (int k = 0; k < dispatcher->getNumManifolds(); ++k) {
            const btPersistentManifold* manifold = dispatcher->getManifoldByIndexInternal(k);
            const int a = manifold->getBody0()->getUserIndex();
            const int b = manifold->getBody1()->getUserIndex();
            if ((a == playerId && b == ringId) || (a == ringId && b == playerId))
                return true;
        }
        return false;
    }

    std::vector<std::string> greenActors()
    {
        std::vector<std::string> green;
        for (const Actor& actor : game.worldActors())
            if (actor.modelName == modelNames::greenRing)
                green.push_back(std::to_string(actor.id.value));
        return green;
    }

    MessageBus bus;
    UIDFactory ids;
    GameState game{&bus, &ids};
    BusRecorder recorder{&bus};
};

TEST_F(GameStateTest, ConstructionBuildsTheCourseSkydomeAndPlayerInTheWorld)
{
    std::vector<std::string> expected;
    for (int i = 0; i < ringCount; ++i)
        expected.push_back("ActorUpdate " + std::to_string(i) + " greyRing");
    expected.push_back("ActorUpdate 17 skydome");
    expected.push_back("ActorUpdate 18 pelorin");
    EXPECT_EQ(deliver(), expected);

    // The player is announced as every actor is: its actor part, read as the type it was posted as.
    const auto* announcement = dynamic_cast<const Message<Actor>*>(recorder.messages.back().get());
    ASSERT_NE(announcement, nullptr);
    const Actor& announced = announcement->payload;
    EXPECT_EQ(announced.transform.position, playerStart);
    EXPECT_EQ(announced.collisionObject, game.sharedPlayer()->collisionObject);
    EXPECT_EQ(announced.debugModelName, modelNames::cylinderZ);
    EXPECT_EQ(announced.debugTransform.scale, glm::vec3(0.5f, 0.5f, 6.0f));

    EXPECT_EQ(game.sharedCollisionWorld()->getNumCollisionObjects(), 18);
    ASSERT_EQ(game.courseRingIds().size(), 17u);
    ASSERT_EQ(game.worldActors().size(), 18u);
    for (int i = 0; i < ringCount; ++i) {
        const Actor& actor = game.worldActors()[i];
        EXPECT_EQ(game.courseRingIds()[i], actor.id);
        EXPECT_EQ(actor.id.value, i);
        ASSERT_TRUE(actor.collisionObject);
        EXPECT_EQ(actor.collisionObject->getUserIndex(), i);
        EXPECT_EQ(actor.debugModelName, modelNames::cylinderZ);
        EXPECT_EQ(actor.debugTransform.scale, glm::vec3(6.2f, 6.2f, 0.3f));
        expectHalfExtents(*actor.collisionShape, btVector3{3.1f, 3.1f, 0.15f});
    }
    const Actor& skydome = game.worldActors().back();
    EXPECT_EQ(skydome.modelName, modelNames::skydome);
    EXPECT_FALSE(skydome.collisionObject);
    EXPECT_EQ(game.sharedPlayer()->collisionObject->getUserIndex(), playerId);
    expectHalfExtents(*game.sharedPlayer()->collisionShape, btVector3{0.25f, 0.25f, 3.0f});
    EXPECT_TRUE(greenActors().empty());
    EXPECT_EQ(game.targetRingIndex(), 0);
}

struct Placement {
    int ring;
    glm::vec3 position;
    float degreesAboutUp;
    friend void PrintTo(const Placement& p, std::ostream* out) { *out << "ring " << p.ring; }
};

class RingPlacement : public GameStateTest, public ::testing::WithParamInterface<Placement> {};

TEST_P(RingPlacement, MatchesTheCourse)
{
    const Placement& expected = GetParam();
    const Actor& actor = ring(expected.ring);
    EXPECT_NEAR(actor.transform.position.x, expected.position.x, 1e-4f);
    EXPECT_NEAR(actor.transform.position.y, expected.position.y, 1e-4f);
    EXPECT_NEAR(actor.transform.position.z, expected.position.z, 1e-4f);
    EXPECT_EQ(actor.transform.scale, glm::vec3(1.0f));
    const glm::mat4 rotation =
        glm::rotate(glm::mat4{1.0f}, glm::radians(expected.degreesAboutUp), glm::vec3{0.0f, 1.0f, 0.0f});
    for (int column = 0; column < 4; ++column)
        for (int row = 0; row < 4; ++row)
            EXPECT_NEAR(actor.transform.rotation[column][row], rotation[column][row], 1e-6f) << column << "," << row;
}

INSTANTIATE_TEST_SUITE_P(
    Course, RingPlacement,
    ::testing::Values(Placement{0, {0.0f, 80.0f, 80.0f}, -90.0f}, Placement{3, {80.0f, 112.0f, 0.0f}, 0.0f},
                      Placement{6, {0.0f, 112.0f, -80.0f}, 90.0f}, Placement{9, {-80.0f, 112.0f, 0.0f}, 180.0f},
                      Placement{12, {0.0f, 144.0f, 80.0f}, 90.0f}, Placement{16, {160.0f, 192.0f, 80.0f}, 90.0f}),
    [](const auto& caseInfo) { return "ring" + std::to_string(caseInfo.param.ring); });

TEST_F(GameStateTest, FirstResetMakesRingZeroTheTargetAndPostsTheBestTime)
{
    deliver();
    CaptureStream console;
    game.reset(false);
    EXPECT_EQ(console.text(), "GameState was reset.\n");
    EXPECT_THAT(deliver(), ElementsAre("ModelChange 0 greyRing", "ActorUpdate 0 greenRing", "BestTime 0"));
    EXPECT_EQ(payloadOf<MessageType::BestTime>(recorder.messages.back()), 0.0f);
    EXPECT_EQ(greenActors(), std::vector<std::string>{"0"});
}

TEST_F(GameStateTest, FrameAnnouncesThePlayerCameraAndRunTime)
{
    start();
    game.update(frameTime);
    EXPECT_THAT(deliver(), ElementsAre("ActorUpdate 18 pelorin", "CameraTransform", "PlayerUpdate", "CurrentTime"));
    const Transform camera = payloadOf<MessageType::CameraTransform>(recorder.messages[1]);
    EXPECT_EQ(camera.position, game.sharedPlayer()->chaseCameraTransform().position);
    // The receiver gets the live player, not a copy.
    EXPECT_EQ(payloadOf<MessageType::PlayerUpdate>(recorder.messages[2]), game.sharedPlayer());
}

TEST_F(GameStateTest, FlyingThroughTheTargetAdvancesItOnce)
{
    start();
    EXPECT_EQ(flyInto(0), "Hit current target ring!\n");
    EXPECT_EQ(game.targetRingIndex(), 1);
    EXPECT_THAT(deliver(),
                ElementsAre("ActorUpdate 18 pelorin", "CameraTransform", "ModelChange 0 greenRing",
                            "ActorUpdate 0 greyRing", "ModelChange 1 greyRing", "ActorUpdate 1 greenRing",
                            "PlayerUpdate", "CurrentTime"));
    EXPECT_EQ(greenActors(), std::vector<std::string>{"1"});

    // Lingering in the ring that is no longer the target does nothing more.
    EXPECT_EQ(flyInto(0), "");
    EXPECT_TRUE(touching(0));
    EXPECT_EQ(game.targetRingIndex(), 1);
    EXPECT_THAT(deliver(), ElementsAre("ActorUpdate 18 pelorin", "CameraTransform", "PlayerUpdate", "CurrentTime"));
}

class TouchingAnotherRing : public GameStateTest, public ::testing::WithParamInterface<int> {};

TEST_P(TouchingAnotherRing, ChangesNothing)
{
    start();
    EXPECT_EQ(flyInto(GetParam()), "");
    EXPECT_TRUE(touching(GetParam()));
    EXPECT_EQ(game.targetRingIndex(), 0);
    EXPECT_THAT(deliver(), ElementsAre("ActorUpdate 18 pelorin", "CameraTransform", "PlayerUpdate", "CurrentTime"));
    EXPECT_EQ(greenActors(), std::vector<std::string>{"0"});
}

INSTANTIATE_TEST_SUITE_P(Rings, TouchingAnotherRing, ::testing::Values(1, 5, 16),
                         [](const auto& caseInfo) { return "ring" + std::to_string(caseInfo.param); });

TEST_F(GameStateTest, FarFromEveryRingNothingIsTouched)
{
    start();
    game.update(frameTime);
    EXPECT_EQ(game.sharedCollisionWorld()->getDispatcher()->getNumManifolds(), 0);
    EXPECT_EQ(game.targetRingIndex(), 0);
}

TEST_F(GameStateTest, LastRingEndsTheRunAndResetsTheCourse)
{
    start();
    std::string console;
    for (int i = 0; i < ringCount - 1; ++i)
        console += flyInto(i);
    EXPECT_EQ(game.targetRingIndex(), 16);
    game.sharedPlayer()->speed = 1.0f;
    game.sharedPlayer()->angles = glm::dvec3{0.3, 0.2, 0.0};
    deliver();

    EXPECT_EQ(flyInto(16),
              "Hit current target ring!\nThis was the last ring.\nWind condition hit! Resetting game. :)\n"
              "GameState was reset.\n");
    EXPECT_THAT(deliver(),
                ElementsAre("ActorUpdate 18 pelorin", "CameraTransform", "ModelChange 16 greenRing",
                            "ActorUpdate 16 greyRing", "ModelChange 0 greyRing", "ActorUpdate 0 greenRing",
                            StartsWith("BestTime "), "ModelChange 19 ghost", "ActorUpdate 19 ghost", "PlayerUpdate",
                            "CurrentTime"))
        << "the first best run brings the ghost, with the next identifier";
    EXPECT_EQ(payloadOf<MessageType::BestTime>(recorder.messages[6]), game.bestSeconds());
    EXPECT_EQ(game.bestSeconds(), 17.0f / 60.0f) << "the run took 17 ticks";
    EXPECT_EQ(payloadOf<MessageType::CurrentTime>(recorder.messages[10]), 0.0f) << "the next run has not started yet";
    EXPECT_EQ(game.targetRingIndex(), 0);
    EXPECT_EQ(greenActors(), std::vector<std::string>{"0"});
    const Player& player = *game.sharedPlayer();
    EXPECT_EQ(player.transform.position, playerStart);
    EXPECT_EQ(player.transform.rotation, glm::rotate(glm::mat4{1.0f}, glm::pi<float>(), glm::vec3{0.0f, 1.0f, 0.0f}));
    EXPECT_EQ(player.angles, glm::dvec3(double(glm::pi<float>()), 0.0, 0.0));
    EXPECT_EQ(player.speed, 0.0f);
}

TEST_F(GameStateTest, DebugGeometryTogglesEveryActorAndThePlayer)
{
    start();
    bus.post(makeMessage<MessageType::ToggleDebugGeometry>());
    std::vector<std::string> expectedOn{"ToggleDebugGeometry", "ActorUpdate 0 greenRing debug"};
    for (int i = 1; i < ringCount; ++i)
        expectedOn.push_back("ActorUpdate " + std::to_string(i) + " greyRing debug");
    expectedOn.push_back("ActorUpdate 17 skydome debug");
    expectedOn.push_back("ActorUpdate 18 pelorin debug");
    EXPECT_EQ(deliver(), expectedOn);
    EXPECT_TRUE(game.isDebugGeometry());
    EXPECT_TRUE(game.sharedPlayer()->showDebug);

    bus.post(makeMessage<MessageType::ToggleDebugGeometry>());
    std::vector<std::string> expectedOff{"ToggleDebugGeometry"};
    for (int i = 0; i < ringCount; ++i) {
        expectedOff.push_back("ModelChange " + std::to_string(i) + " cylinderZ");
        expectedOff.push_back("ActorUpdate " + std::to_string(i) + (i == 0 ? " greenRing" : " greyRing"));
    }
    expectedOff.push_back("ActorUpdate 17 skydome");
    expectedOff.push_back("ModelChange 18 cylinderZ");
    expectedOff.push_back("ActorUpdate 18 pelorin");
    EXPECT_EQ(deliver(), expectedOff);
    EXPECT_FALSE(game.isDebugGeometry());
}

TEST_F(GameStateTest, DebugCameraSuspendsInputAndTheChaseCamera)
{
    start();
    Player& player = *game.sharedPlayer();
    player.speed = 1.0f;
    const Transform before = player.transform;

    PlayerInput input;
    input.thrust = 1;
    input.yawDelta = -0.05;
    input.pitchDelta = 0.02;
    bus.post(makeMessage<MessageType::ToggleDebugCamera>());
    bus.post(makeMessage<MessageType::PlayerInput>(input));
    deliver();
    EXPECT_TRUE(game.isDebugCamera());
    EXPECT_EQ(player.angles, glm::dvec3(double(glm::pi<float>()), 0.0, 0.0));
    EXPECT_EQ(player.speed, 1.0f);
    EXPECT_EQ(player.transform.rotation, before.rotation);

    // The player flies on along -Z and slows by the drag; no camera transform is posted.
    game.update(frameTime);
    EXPECT_THAT(deliver(), ElementsAre("ActorUpdate 18 pelorin", "PlayerUpdate", "CurrentTime"));
    EXPECT_NEAR(player.transform.position.z, playerStart.z - 1.0f, 1e-5f);
    EXPECT_EQ(player.speed, 1.0f - player.drag);

    bus.post(makeMessage<MessageType::ToggleDebugCamera>());
    bus.post(makeMessage<MessageType::PlayerInput>(input));
    deliver();
    EXPECT_FALSE(game.isDebugCamera());
    EXPECT_EQ(player.angles, glm::dvec3(double(glm::pi<float>()) - 0.05, 0.02, 0.0));
    EXPECT_NEAR(player.speed, 1.0f + player.drag, 1e-6f);
    game.update(frameTime);
    EXPECT_THAT(deliver(), ElementsAre("ActorUpdate 18 pelorin", "CameraTransform", "PlayerUpdate", "CurrentTime"));
}

TEST_F(GameStateTest, ResetKeyRestartsTheRunAndKeepsRecordAndToggles)
{
    start();
    flyInto(0);
    bus.post(makeMessage<MessageType::ToggleDebugCamera>());
    bus.post(makeMessage<MessageType::ToggleDebugGeometry>());
    deliver();
    game.update(frameTime);
    game.update(frameTime);
    deliver();
    EXPECT_EQ(payloadOf<MessageType::CurrentTime>(recorder.messages.back()), 3.0f / GameState::ticksPerSecond)
        << "three ticks since the start";

    CaptureStream console;
    bus.post(makeMessage<MessageType::Reset>());
    EXPECT_THAT(deliver(),
                ElementsAre("Reset", "ModelChange 1 greenRing", "ActorUpdate 1 greyRing debug",
                            "ModelChange 0 greyRing", "ActorUpdate 0 greenRing debug", "BestTime 0"));
    EXPECT_EQ(console.text(), "GameState was reset.\n");
    EXPECT_EQ(game.bestSeconds(), 0.0f);
    EXPECT_TRUE(game.isDebugCamera());
    EXPECT_TRUE(game.isDebugGeometry());
    EXPECT_EQ(game.targetRingIndex(), 0);

    game.update(frameTime);
    deliver();
    EXPECT_EQ(payloadOf<MessageType::CurrentTime>(recorder.messages.back()), 1.0f / GameState::ticksPerSecond)
        << "the run time starts again";
}

class UnknownActor : public GameStateTest, public ::testing::WithParamInterface<int> {};

TEST_P(UnknownActor, LookupFailsWithIdInvalid)
{
    try {
        game.getActor(UID{GetParam()});
        FAIL() << "no exception for id " << GetParam();
    } catch (const std::invalid_argument& error) {
        EXPECT_STREQ(error.what(), "ID invalid");
    }
}

// The player is not in the actor list, so its id is unknown there too.
INSTANTIATE_TEST_SUITE_P(Ids, UnknownActor, ::testing::Values(playerId, 19, -1), [](const auto& caseInfo) {
    return caseInfo.param < 0 ? std::string{"negative"} : "id" + std::to_string(caseInfo.param);
});

TEST(GameStateLifetime, CopiesHeldElsewhereOutliveTheWorldUnregistered)
{
    MessageBus bus;
    UIDFactory ids;
    std::shared_ptr<Player> player;
    std::vector<Actor> rings;
    {
        CaptureStream console;
        GameState game{&bus, &ids};
        game.reset(false);
        game.update(frameTime);
        player = game.sharedPlayer();
        rings = game.worldActors();
    }
    // The queue still holds actor copies; the bus frees them unread when it goes.
    EXPECT_GT(bus.queuedCount(), 0u);
    ASSERT_TRUE(player->collisionObject);
    EXPECT_EQ(player->collisionObject->getBroadphaseHandle(), nullptr);
    for (int i = 0; i < ringCount; ++i)
        EXPECT_EQ(rings[i].collisionObject->getBroadphaseHandle(), nullptr);
}

} // namespace
