/*
 * Drives a GameState through a MessageBus and checks the messages, log lines and world state it
 * leaves, from construction through ring passes, the finish, resets, debug geometry and the free
 * camera. A test posts input on the bus, deliver() hands it to the game and the recorder, and
 * game.update() runs one tick whose messages wait for the next deliver(). Rings moved onto the
 * start line let a test pass them without steering. Many checks compare a whole message list, so
 * an added, dropped or reordered message fails them, and the indexes into recorder.messages rest
 * on the same order.
 */
#include "game/GameState.h"

#include "messaging/ActorUpdate.h"
#include "messaging/Message.h"
#include "messaging/MessageBus.h"
#include "messaging/ModelNames.h"
#include "messaging/PlayMode.h"
#include "messaging/PlayerInput.h"
#include "messaging/PlayerUpdate.h"
#include "messaging/RingPassed.h"
#include "messaging/TargetRing.h"
#include "support/BusRecorder.h"
#include "support/NullLog.h"

#include <glm/ext/matrix_transform.hpp>
#include <glm/gtc/constants.hpp>
#include <glm/trigonometric.hpp>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::StartsWith;

// In milliseconds: it goes into PlayerInput::tickMs and, multiplied by FreeCamera::speed, gives
// the distance the free camera moves.
constexpr float frameTime = GameState::tickTime;
const int ringCount = static_cast<int>(standardRings.size());

void expectNear(glm::vec3 actual, glm::vec3 expected)
{
    for (int axis = 0; axis < 3; ++axis)
        EXPECT_NEAR(actual[axis], expected[axis], 1e-6f) << "axis " << axis; // Bullet's margin, rounded
}

// The game's course with the listed rings moved onto the start line: the flyer waits in them, and
// every tick there flies through them without steering.
std::vector<RingPlacement> ringsMovedToStart(const std::vector<int>& moved)
{
    // A copy, in which only positions change: a moved ring keeps its own turn and its index, and
    // the rings not listed stay on the course.
    std::vector<RingPlacement> rings{standardRings.begin(), standardRings.end()};
    for (int ring : moved)
        rings[static_cast<std::size_t>(ring)].position = standardCourse.start;
    return rings;
}

// A game state as the application holds it, with a recorder where the renderer would be.
class GameStateTest : public ::testing::Test {
protected:
    // rings must be declared before game, because members are built in that order and the course
    // is made from its iterators. ringsAtStart holds ring indices; the first hint belongs to ring
    // 0.
    explicit GameStateTest(const std::vector<int>& ringsAtStart = {}, std::vector<std::string> hints = {})
        : rings{ringsMovedToStart(ringsAtStart)}, game{&bus, log,
                                                       Course{"test",
                                                              "Test",
                                                              {rings.begin(), rings.end()},
                                                              standardCourse.start,
                                                              standardCourse.startYaw,
                                                              std::nullopt,
                                                              {},
                                                              std::move(hints)}}
    {
    }

    // Delivers what is queued and returns it described, oldest first.
    std::vector<std::string> deliver()
    {
        // Clearing first leaves the recorder with this delivery alone, so indexes into its
        // messages count from here. What handlers post during the delivery comes out in the same
        // call: a posted Reset is followed by the RunStarted it causes.
        recorder.clear();
        bus.notify();
        return recorder.descriptions();
    }

    // The application's start: announcements delivered, one reset, its messages delivered.
    void start()
    {
        // The construction messages go first, so they do not mix with the reset's. After start()
        // the recorder still holds the reset's messages for a test to read.
        deliver();
        game.restartRun();
        deliver();
    }

    // Goes from course index to id to actor. The index must lie in 0 to ringCount - 1, as
    // operator[] does not check it.
    const Actor& ring(int index) { return game.getActor(game.courseRingIds()[static_cast<std::size_t>(index)]); }
    std::string ringId(int index) { return std::to_string(ring(index).id().value); }
    std::string playerId() { return std::to_string(game.player().id().value); }

    // One tick; returns what it said on the log.
    std::string tick()
    {
        // Emptying the log leaves just this tick's lines. The tick's messages stay queued until
        // deliver(), so several ticks can run before one delivery.
        log.str("");
        game.update();
        return log.str();
    }

    // Whether the last collision pass found the player close to this ring.
    bool touching(int index)
    {
        const std::vector<UID> touched = game.collisions().touching(game.player().id());
        return std::find(touched.begin(), touched.end(), ring(index).id()) != touched.end();
    }

    std::vector<std::string> greenActors()
    {
        // worldActors() holds the rings in course order and then the skydome, so green rings are
        // listed by rising index. During a run that should be the target alone.
        std::vector<std::string> green;
        for (const Actor& actor : game.worldActors())
            if (actor.modelName() == modelNames::greenRing)
                green.push_back(std::to_string(actor.id().value));
        return green;
    }

    // A tick of the player's updates as the recorder describes them, with the tick's camera.
    std::vector<std::string> quietTick()
    {
        // The order is part of the expectation. A tick that passes the target has its extra
        // messages between the first CameraTransform and PlayerUpdate.
        return {"ActorUpdate " + playerId() + " pelorin", "CameraTransform", "PlayerUpdate", "CurrentTime"};
    }

    // Members are built top down and destroyed bottom up, so the bus and the log exist before the
    // game that is given them and outlast it. The recorder comes after the game yet sees the
    // construction messages, since they wait in the queue until notify().
    MessageBus bus;
    std::vector<RingPlacement> rings;
    std::ostringstream log;
    GameState game;
    BusRecorder recorder{&bus};
};

// The course's first ring waits on the start line.
class TargetAtStart : public GameStateTest {
protected:
    TargetAtStart() : GameStateTest({0}) {}
};

// Every ring of the course waits on the start line: each tick passes the next.
class WholeCourseAtStart : public GameStateTest {
protected:
    WholeCourseAtStart() : GameStateTest(allRings()) {}

    // Static because it runs to make the base class's argument, before any part of this object is
    // built.
    static std::vector<int> allRings()
    {
        std::vector<int> all;
        for (int i = 0; i < ringCount; ++i)
            all.push_back(i);
        return all;
    }
};

TEST_F(GameStateTest, ConstructionBuildsTheCourseSkydomeAndPlayerInTheWorld)
{
    // Announcements are expected in the order rings by index, skydome, player.
    std::vector<std::string> expected;
    for (int i = 0; i < ringCount; ++i)
        expected.push_back("ActorUpdate " + ringId(i) + " greyRing");
    // The skydome is the last of worldActors(); the player is not in that list and is reached
    // through player().
    const Actor& skydome = game.worldActors().back();
    expected.push_back("ActorUpdate " + std::to_string(skydome.id().value) + " skydome");
    expected.push_back("ActorUpdate " + playerId() + " pelorin");
    EXPECT_EQ(deliver(), expected);

    // The player is announced as every actor is, by a copy, read as the type it was posted as.
    const auto* announcement = dynamic_cast<const Message<ActorUpdate>*>(recorder.messages.back().get());
    ASSERT_NE(announcement, nullptr);
    const ActorUpdate& announced = announcement->payload;
    EXPECT_EQ(announced.transform.position, standardCourse.start);
    EXPECT_EQ(announced.debugModelName, modelNames::cylinderZ);
    EXPECT_EQ(announced.debugTransform.scale, glm::vec3(0.5f, 0.5f, 6.0f));

    // The rings and the player have a collision volume and the skydome has none: 17 + 1 = 18.
    EXPECT_EQ(game.collisions().volumeCount(), ringCount + 1);
    ASSERT_EQ(game.courseRingIds().size(), standardRings.size());
    // A tick is needed for a collision pass. The course leaves the start line clear of rings, so
    // the pass finds no pair and the target stays ring 0.
    game.update();
    EXPECT_EQ(game.collisions().manifoldCount(), 0);
    EXPECT_EQ(game.targetRingIndex(), 0);

    ASSERT_EQ(game.worldActors().size(), standardRings.size() + 1);
    for (int i = 0; i < ringCount; ++i) {
        const Actor& actor = game.worldActors()[static_cast<std::size_t>(i)];
        EXPECT_EQ(game.courseRingIds()[static_cast<std::size_t>(i)], actor.id());
        EXPECT_EQ(actor.debugModelName(), modelNames::cylinderZ);
        // The debug cylinder has the size of the collision volume: 6.2 is twice the half extent
        // 3.1, and 0.3 is twice 0.15. The player's 0.5, 0.5 and 6.0 halve the same way to 0.25,
        // 0.25 and 3.0.
        EXPECT_EQ(actor.debugTransform().scale, glm::vec3(6.2f, 6.2f, 0.3f));
        expectNear(game.collisions().halfExtentsOf(actor.id()), glm::vec3{3.1f, 3.1f, 0.15f});
    }
    EXPECT_EQ(skydome.modelName(), modelNames::skydome);
    EXPECT_FALSE(skydome.hasDebugModel());
    EXPECT_EQ(game.collisions().halfExtentsOf(skydome.id()), glm::vec3(0.0f)) << "no volume";
    expectNear(game.collisions().halfExtentsOf(game.player().id()), glm::vec3{0.25f, 0.25f, 3.0f});
    EXPECT_TRUE(greenActors().empty());
}

struct Placement {
    int ring;
    glm::vec3 position;
    float degreesAboutUp;
    // GoogleTest finds PrintTo by argument-dependent lookup and uses it in its messages instead of
    // dumping the struct's bytes.
    friend void PrintTo(const Placement& p, std::ostream* out) { *out << "ring " << p.ring; }
};

class RingPlacementTest : public GameStateTest, public ::testing::WithParamInterface<Placement> {};

TEST_P(RingPlacementTest, MatchesTheCourse)
{
    const Placement& expected = GetParam();
    const Transform& placed = ring(expected.ring).transform();
    EXPECT_NEAR(placed.position.x, expected.position.x, 1e-4f);
    EXPECT_NEAR(placed.position.y, expected.position.y, 1e-4f);
    EXPECT_NEAR(placed.position.z, expected.position.z, 1e-4f);
    EXPECT_EQ(placed.scale, glm::vec3(1.0f));
    // Comparing the whole matrix tells -90 from 90 degrees, which leave the ring's axis on the
    // same line but facing opposite ways.
    const glm::mat4 rotation =
        glm::rotate(glm::mat4{1.0f}, glm::radians(expected.degreesAboutUp), glm::vec3{0.0f, 1.0f, 0.0f});
    for (int column = 0; column < 4; ++column)
        for (int row = 0; row < 4; ++row)
            EXPECT_NEAR(placed.rotation[column][row], rotation[column][row], 1e-6f) << column << "," << row;
}

// The generated names, such as ring12, must be unique within the suite, so a second Placement for
// the same ring would need a different naming scheme.
INSTANTIATE_TEST_SUITE_P(
    Course, RingPlacementTest,
    ::testing::Values(Placement{0, {0.0f, 80.0f, 80.0f}, -90.0f}, Placement{3, {80.0f, 112.0f, 0.0f}, 0.0f},
                      Placement{6, {0.0f, 112.0f, -80.0f}, 90.0f}, Placement{9, {-80.0f, 112.0f, 0.0f}, 180.0f},
                      Placement{12, {0.0f, 144.0f, 80.0f}, 90.0f}, Placement{16, {160.0f, 192.0f, 80.0f}, 90.0f}),
    [](const auto& caseInfo) { return "ring" + std::to_string(caseInfo.param.ring); });

TEST_F(GameStateTest, FirstResetMakesRingZeroTheTargetAndPostsTheBestTime)
{
    // Drops the construction messages, so the indexes below count from the reset: 1 is the player,
    // 4 the target ring, 5 the best time and 6 the camera.
    deliver();
    log.str("");
    game.restartRun();
    EXPECT_EQ(log.str(), "GameState was reset.\n");
    // ModelChange names the model an actor is leaving and comes just before the ActorUpdate with
    // the new one: ring 0 leaves greyRing and arrives as greenRing.
    EXPECT_THAT(deliver(),
                ElementsAre("RunStarted Reset", "ActorUpdate " + playerId() + " pelorin",
                            "ModelChange " + ringId(0) + " greyRing", "ActorUpdate " + ringId(0) + " greenRing",
                            "TargetRing 0", "BestTime 0", "CameraTransform"));
    // The flyer is posted on the start line with the run's start, not a tick later.
    EXPECT_EQ(payloadOf<MessageType::ActorUpdate>(recorder.messages[1]).transform.position, standardCourse.start);
    EXPECT_EQ(payloadOf<MessageType::BestTime>(recorder.messages[5]), 0.0f);
    // The chase camera settled behind the flyer on the start line: the first picture does not swing.
    EXPECT_EQ(payloadOf<MessageType::CameraTransform>(recorder.messages[6]).position,
              game.player().chaseCameraTransform().position);
    EXPECT_EQ(game.player().cameraAngles(), game.player().cameraTarget());
    const TargetRing& target = payloadOf<MessageType::TargetRing>(recorder.messages[4]);
    EXPECT_EQ(target.ringCount, ringCount);
    EXPECT_EQ(target.position, standardRings[0].position);
    EXPECT_EQ(greenActors(), std::vector<std::string>{ringId(0)});
}

TEST_F(GameStateTest, FrameAnnouncesThePlayerCameraAndRunTime)
{
    start();
    game.update();
    EXPECT_EQ(deliver(), quietTick());
    const Transform camera = payloadOf<MessageType::CameraTransform>(recorder.messages[1]);
    EXPECT_EQ(camera.position, game.player().chaseCameraTransform().position);
    // The receiver gets a copy of the player as it was at the update, which later ticks leave alone.
    const std::shared_ptr<MessageBase> told = recorder.messages[2];
    // told keeps its message alive through the next deliver(), which clears the recorder. The
    // position noted here is what that message must still show after the player has moved.
    const glm::vec3 place = game.player().transform().position;
    EXPECT_EQ(payloadOf<MessageType::PlayerUpdate>(told).position, place);
    bus.post(makeMessage<MessageType::PlayerInput>(PlayerInput{.thrust = 1}));
    deliver();
    game.update();
    // Without a real move the next check would pass even for a message that followed the player.
    ASSERT_NE(game.player().transform().position, place);
    EXPECT_EQ(payloadOf<MessageType::PlayerUpdate>(told).position, place);
    EXPECT_EQ(payloadOf<MessageType::PlayerUpdate>(told).speed, 0.0f);
}

TEST_F(TargetAtStart, FlyingThroughTheTargetAdvancesItOnce)
{
    start();
    EXPECT_EQ(tick(), "Hit current target ring!\n");
    EXPECT_EQ(game.targetRingIndex(), 1);
    // The ring's messages sit inside the tick's: place and camera, then the pass, the old target
    // turning grey, the new one turning green and the new target, and last the player's state and
    // time. That puts RingPassed at index 2 and TargetRing at 7.
    EXPECT_THAT(deliver(),
                ElementsAre("ActorUpdate " + playerId() + " pelorin", "CameraTransform", "RingPassed 0",
                            "ModelChange " + ringId(0) + " greenRing", "ActorUpdate " + ringId(0) + " greyRing",
                            "ModelChange " + ringId(1) + " greyRing", "ActorUpdate " + ringId(1) + " greenRing",
                            "TargetRing 1", "PlayerUpdate", "CurrentTime"));
    EXPECT_FALSE(payloadOf<MessageType::RingPassed>(recorder.messages[2]).isLast());
    EXPECT_EQ(payloadOf<MessageType::TargetRing>(recorder.messages[7]).position, ring(1).transform().position);
    EXPECT_EQ(greenActors(), std::vector<std::string>{ringId(1)});

    // Lingering in the ring that is no longer the target does nothing more.
    EXPECT_EQ(tick(), "");
    // The flyer is still in ring 0, so the silent log comes from the target having moved on, not
    // from a missed collision.
    EXPECT_TRUE(touching(0));
    EXPECT_EQ(game.targetRingIndex(), 1);
    EXPECT_EQ(deliver(), quietTick());
}

// The target ring goes out with its hint: ring 0's at the start, ring 1's none once it is the target.
class HintedTargetAtStart : public GameStateTest {
protected:
    HintedTargetAtStart() : GameStateTest({0}, {"Hold W to speed up"}) {}
};

TEST_F(HintedTargetAtStart, TheTargetRingCarriesItsHint)
{
    start();
    // No further delivery is needed: start() leaves the reset's messages in the recorder.
    const auto targets = recorder.ofKind(MessageType::TargetRing);
    ASSERT_EQ(targets.size(), 1u);
    EXPECT_EQ(payloadOf<MessageType::TargetRing>(targets[0]).hint, "Hold W to speed up");
    tick();
    deliver();
    const auto next = recorder.ofKind(MessageType::TargetRing);
    ASSERT_EQ(next.size(), 1u);
    EXPECT_EQ(payloadOf<MessageType::TargetRing>(next[0]).ring, 1);
    // The course has a single hint, so ring 1 lies past the end of the list and goes out with an
    // empty one.
    EXPECT_EQ(payloadOf<MessageType::TargetRing>(next[0]).hint, "");
}

// The flyer waits in one ring that is not the target.
class TouchingAnotherRing : public GameStateTest, public ::testing::WithParamInterface<int> {
protected:
    // GetParam() is static in GoogleTest, so it can be called here although the WithParamInterface
    // base is built after GameStateTest.
    TouchingAnotherRing() : GameStateTest({GetParam()}) {}
};

TEST_P(TouchingAnotherRing, ChangesNothing)
{
    start();
    EXPECT_EQ(tick(), "");
    EXPECT_TRUE(touching(GetParam()));
    EXPECT_EQ(game.targetRingIndex(), 0);
    EXPECT_EQ(deliver(), quietTick());
    EXPECT_EQ(greenActors(), std::vector<std::string>{ringId(0)});
}

// Ring 1 is the next in line, 5 lies further on, and 16 is the last, which must not end the run
// when touched out of turn.
INSTANTIATE_TEST_SUITE_P(Rings, TouchingAnotherRing, ::testing::Values(1, 5, 16),
                         [](const auto& caseInfo) { return "ring" + std::to_string(caseInfo.param); });

TEST_F(GameStateTest, FarFromEveryRingNothingIsTouched)
{
    start();
    game.update();
    EXPECT_EQ(game.collisions().manifoldCount(), 0);
    EXPECT_EQ(game.targetRingIndex(), 0);
}

TEST_F(WholeCourseAtStart, LastRingEndsTheRunAndResetsTheCourse)
{
    start();
    // Ticks 1 to 16 pass rings 0 to 15 and leave ring 16 as the target. Their messages pile up and
    // are cleared away by the two deliveries that follow.
    for (int i = 0; i < ringCount - 1; ++i)
        tick();
    EXPECT_EQ(game.targetRingIndex(), ringCount - 1);
    // Some speed and a turn, which the reset takes back.
    bus.post(makeMessage<MessageType::PlayerInput>(PlayerInput{.thrust = 1, .pitchDelta = 0.2, .yawDelta = 0.3}));
    deliver();
    // Input acts when it is delivered, not at the next tick, so the flyer already has speed before
    // the tick that finishes the run.
    ASSERT_GT(game.player().speed(), 0.0f);

    // One update() passes the last ring, ends the run and starts the next, so the log shows both
    // the finish and the reset.
    EXPECT_EQ(tick(),
              "Hit current target ring!\nThis was the last ring.\nWind condition hit! Resetting game. :)\n"
              "GameState was reset.\n");
    ASSERT_TRUE(game.ghost());
    const std::string last = ringId(ringCount - 1);
    // The flyer and the camera are posted twice, first for the finishing tick and then for the new
    // run. RunFinished comes before RunStarted, and ring 16 turns grey before ring 0 turns green.
    EXPECT_THAT(deliver(),
                ElementsAre("ActorUpdate " + playerId() + " pelorin", "CameraTransform",
                            "RingPassed " + std::to_string(ringCount - 1), "RunFinished new best", "MedalTarget",
                            "RunStarted Finish", "ActorUpdate " + playerId() + " pelorin",
                            "ModelChange " + last + " greenRing", "ActorUpdate " + last + " greyRing",
                            "ModelChange " + ringId(0) + " greyRing", "ActorUpdate " + ringId(0) + " greenRing",
                            "TargetRing 0", StartsWith("BestTime "), "GhostMoved", "CameraTransform", "PlayerUpdate",
                            "CurrentTime"))
        << "the first best run brings the ghost, in its one message a tick";
    EXPECT_TRUE(payloadOf<MessageType::RingPassed>(recorder.messages[2]).isLast());
    EXPECT_EQ(payloadOf<MessageType::RunFinished>(recorder.messages[3]).seconds, game.bestSeconds());
    EXPECT_EQ(payloadOf<MessageType::BestTime>(recorder.messages[12]), game.bestSeconds());
    // The finishing tick counts: 16 in the loop plus the one above, about 0.283 s at 60 ticks a
    // second.
    EXPECT_EQ(game.bestSeconds(), 17.0f / GameState::ticksPerSecond) << "the run took 17 ticks";
    EXPECT_EQ(payloadOf<MessageType::CurrentTime>(recorder.messages[16]), 0.0f) << "the next run has not started yet";
    EXPECT_EQ(game.targetRingIndex(), 0);
    EXPECT_EQ(greenActors(), std::vector<std::string>{ringId(0)});
    const Player& player = game.player();
    EXPECT_EQ(player.transform().position, standardCourse.start);
    EXPECT_EQ(player.transform().rotation,
              glm::rotate(glm::mat4{1.0f}, standardCourse.startYaw, glm::vec3{0.0f, 1.0f, 0.0f}));
    // Yaw comes first and pitch second; the 0.3 and 0.2 turned in before the finish must be gone.
    EXPECT_EQ(player.angles(), glm::dvec3(double(standardCourse.startYaw), 0.0, 0.0));
    EXPECT_EQ(player.speed(), 0.0f);
}

TEST_F(GameStateTest, DebugGeometryTogglesEveryActorAndThePlayer)
{
    start();
    const std::string skydome = std::to_string(game.worldActors().back().id().value);
    bus.post(makeMessage<MessageType::PlayMode>(PlayMode{.debugGeometry = true}));
    // Turning the debug geometry on brings no ModelChange. Turning it off brings one for each ring
    // and the player, naming cylinderZ, the debug model they leave.
    std::vector<std::string> expectedOn{"PlayMode", "ActorUpdate " + ringId(0) + " greenRing debug"};
    for (int i = 1; i < ringCount; ++i)
        expectedOn.push_back("ActorUpdate " + ringId(i) + " greyRing debug");
    expectedOn.push_back("ActorUpdate " + skydome + " skydome debug");
    expectedOn.push_back("ActorUpdate " + playerId() + " pelorin debug");
    EXPECT_EQ(deliver(), expectedOn);
    EXPECT_TRUE(game.player().showsDebug());

    bus.post(makeMessage<MessageType::PlayMode>(PlayMode{.debugGeometry = true, .help = true}));
    EXPECT_EQ(deliver(), std::vector<std::string>{"PlayMode"}) << "only a change of the debug geometry shows it again";
    bus.post(makeMessage<MessageType::PlayMode>(PlayMode{}));
    std::vector<std::string> expectedOff{"PlayMode"};
    for (int i = 0; i < ringCount; ++i) {
        expectedOff.push_back("ModelChange " + ringId(i) + " cylinderZ");
        expectedOff.push_back("ActorUpdate " + ringId(i) + (i == 0 ? " greenRing" : " greyRing"));
    }
    // The skydome has no debug model to leave, so it comes back without a ModelChange.
    expectedOff.push_back("ActorUpdate " + skydome + " skydome");
    expectedOff.push_back("ModelChange " + playerId() + " cylinderZ");
    expectedOff.push_back("ActorUpdate " + playerId() + " pelorin");
    EXPECT_EQ(deliver(), expectedOff);
    EXPECT_FALSE(game.player().showsDebug());
}

// The free camera takes the player's input while it flies, from where the chase camera looked;
// the flyer flies on untouched, and the camera posted each tick is the free camera's.
TEST_F(GameStateTest, TheFreeCameraTakesTheInputAndIsTheCameraPosted)
{
    start();
    const Player& player = game.player();
    bus.post(makeMessage<MessageType::PlayerInput>(PlayerInput{.thrust = 1}));
    deliver();
    const float speed = player.speed();
    // One delivered thrust is worth two ticks of drag, so the speed goes from 2 drags to 1 to 0
    // over the next two updates, and any thrust that still reached the flyer would show.
    ASSERT_EQ(speed, 2.0f * Player::drag);
    const Transform before = player.transform();
    game.update();
    deliver();
    const Transform chase = player.chaseCameraTransform();

    const PlayerInput input{.thrust = 1, .pitchDelta = 0.02, .yawDelta = -0.05, .tickMs = frameTime};
    // The mode is posted first because messages are handled in order: the input behind it then
    // goes to the free camera. Swapped, it would steer the flyer.
    bus.post(makeMessage<MessageType::PlayMode>(PlayMode{.freeCamera = true}));
    bus.post(makeMessage<MessageType::PlayerInput>(input));
    deliver();
    EXPECT_TRUE(game.mode().freeCamera);
    EXPECT_EQ(player.angles(), glm::dvec3(double(standardCourse.startYaw), 0.0, 0.0));
    // Just the drag of the one update() is missing; the thrust sent along with the mode added
    // nothing.
    EXPECT_EQ(player.speed(), speed - Player::drag);
    EXPECT_EQ(player.transform().rotation, before.rotation);
    // Turned by the input from where the chase camera looked: along the course, down at the flyer.
    const glm::vec3 looked = glm::normalize(glm::vec3{chase.rotation * glm::vec4{0.0f, 0.0f, 1.0f, 0.0f}});
    // Yaw is measured from +Z towards +X, hence atan2(x, z). Adding 0.05 takes back the input's
    // -0.05, and remainder() folds away full turns, since the two yaws may differ by 2 pi and
    // still look the same way.
    EXPECT_NEAR(
        std::remainder(game.freeCamera().yaw() - std::atan2(looked.x, looked.z) + 0.05, 2.0 * glm::pi<double>()), 0.0,
        1e-6);
    // asin gives the pitch only for a vector of length 1, which is why looked is normalised. A
    // positive delta tilts the view up.
    EXPECT_NEAR(game.freeCamera().pitch(), std::asin(looked.y) + 0.02, 1e-6);

    // The player flies on along -Z and slows by the drag; the camera posted is the free camera,
    // moved forward by the thrust from the chase camera's place.
    game.update();
    EXPECT_EQ(deliver(), quietTick());
    EXPECT_NEAR(player.speed(), speed - 2.0f * Player::drag, 1e-6f);
    const Transform posted =
        payloadOf<MessageType::CameraTransform>(recorder.ofKind(MessageType::CameraTransform).back());
    // The distance is the one step made when the input was delivered, a thrust of 1 for frameTime;
    // update() posts the place without adding to it.
    EXPECT_NEAR(glm::distance(posted.position, chase.position), frameTime * FreeCamera::speed, 1e-5f);
    EXPECT_EQ(posted.position, game.freeCamera().transform().position);

    // Mode first again, so the same input now reaches the flyer and turns it by yaw -0.05 and
    // pitch 0.02.
    bus.post(makeMessage<MessageType::PlayMode>(PlayMode{}));
    bus.post(makeMessage<MessageType::PlayerInput>(input));
    deliver();
    EXPECT_FALSE(game.mode().freeCamera);
    EXPECT_EQ(player.angles(), glm::dvec3(double(standardCourse.startYaw) - 0.05, 0.02, 0.0));
    game.update();
    EXPECT_EQ(deliver(), quietTick());
    EXPECT_EQ(payloadOf<MessageType::CameraTransform>(recorder.ofKind(MessageType::CameraTransform).back()).position,
              player.chaseCameraTransform().position)
        << "the chase camera is posted again";
}

TEST_F(TargetAtStart, ResetKeyRestartsTheRunAndKeepsRecordAndToggles)
{
    start();
    // Passes ring 0, so the reset finds ring 1 as the target and has to turn it grey and ring 0
    // green again.
    tick();
    bus.post(makeMessage<MessageType::PlayMode>(PlayMode{.freeCamera = true, .debugGeometry = true}));
    deliver();
    game.update();
    game.update();
    deliver();
    EXPECT_EQ(payloadOf<MessageType::CurrentTime>(recorder.messages.back()), 3.0f / GameState::ticksPerSecond)
        << "three ticks since the start";

    log.str("");
    bus.post(makeMessage<MessageType::Reset>());
    // With the free camera on, this reset posts no CameraTransform, whereas the first reset with
    // the chase camera ends with one.
    EXPECT_THAT(deliver(),
                ElementsAre("Reset", "RunStarted Reset", "ActorUpdate " + playerId() + " pelorin debug",
                            "ModelChange " + ringId(1) + " greenRing", "ActorUpdate " + ringId(1) + " greyRing debug",
                            "ModelChange " + ringId(0) + " greyRing", "ActorUpdate " + ringId(0) + " greenRing debug",
                            "TargetRing 0", "BestTime 0"));
    EXPECT_EQ(log.str(), "GameState was reset.\n");
    // The run was given up, so it sets no best time although it had passed a ring.
    EXPECT_EQ(game.bestSeconds(), 0.0f);
    EXPECT_TRUE(game.mode().freeCamera);
    EXPECT_TRUE(game.player().showsDebug());
    EXPECT_EQ(game.targetRingIndex(), 0);

    game.update();
    deliver();
    EXPECT_EQ(payloadOf<MessageType::CurrentTime>(recorder.messages.back()), 1.0f / GameState::ticksPerSecond)
        << "the run time starts again";
}

// Ids no actor of the list has: the player's (not one of them), the next one, a negative one.
class UnknownActor : public GameStateTest, public ::testing::WithParamInterface<int> {
protected:
    UID asked() const
    {
        // The parameter picks a kind of id, not an id: the values follow from the player's, which
        // is known once the fixture has built the game.
        const int playerId = game.player().id().value;
        const int ids[] = {playerId, playerId + 1, -1};
        return UID{ids[GetParam()]};
    }
};

TEST_P(UnknownActor, LookupFailsWithIdInvalid)
{
    // Written with try and catch because the text is checked as well as the type. FAIL() reports a
    // lookup that returns, and an exception of an unrelated type passes the catch and fails the
    // test.
    try {
        game.getActor(asked());
        FAIL() << "no exception for id " << asked().value;
    } catch (const std::invalid_argument& error) {
        EXPECT_STREQ(error.what(), "ID invalid");
    }
}

std::string unknownIdName(const ::testing::TestParamInfo<int>& caseInfo)
{
    // In the same order as ids[] in asked(): a kind added there needs its name here and its index
    // in Values().
    const char* const kinds[] = {"player", "next", "negative"};
    return kinds[caseInfo.param];
}

INSTANTIATE_TEST_SUITE_P(Ids, UnknownActor, ::testing::Values(0, 1, 2), unknownIdName);

// What the bus still holds when the game goes is copies of the world, which hold nothing of the
// game's: the bus frees them unread when it goes (the sanitized build sees any dangling part).
TEST(GameStateLifetime, QueuedCopiesOutliveTheGame)
{
    // Held by pointer so that the test decides when the bus goes: after the game, with messages
    // still queued.
    auto bus = std::make_unique<MessageBus>();
    {
        // Nothing calls notify(), so the messages of the construction, the reset and the tick stay
        // in the queue when the game is destroyed.
        GameState game{bus.get(), nullLog()};
        game.restartRun();
        game.update();
    }
    // With an empty queue, destroying the bus would prove nothing about the copies.
    EXPECT_GT(bus->queuedCount(), 0u);
    bus.reset();
}

} // namespace
