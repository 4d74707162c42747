#include "scene/Scene.h"

#include "messaging/ActorUpdate.h"
#include "messaging/CourseList.h"
#include "messaging/MedalTarget.h"
#include "messaging/Message.h"
#include "messaging/MessageBus.h"
#include "messaging/ModelChange.h"
#include "messaging/ModelNames.h"
#include "messaging/PlayMode.h"
#include "messaging/PlayerInput.h"
#include "messaging/PlayerUpdate.h"
#include "messaging/RunResult.h"
#include "messaging/RunStart.h"
#include "messaging/TargetRing.h"
#include "support/ExpectNear.h"
#include "support/NullLog.h"

#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace {

glm::vec3 positionOf(const glm::mat4& matrix)
{
    return glm::vec3{matrix[3]};
}

// The scene of the game's models, fed through its bus as the game feeds it, without a GL context:
// the world's mirror and the HUD's values.
class SceneTest : public testing::Test {
protected:
    template <MessageType kind>
    void post(Payload<kind> payload)
    {
        bus.post(makeMessage<kind>(std::move(payload)));
    }

    template <MessageType kind>
    void post()
    {
        bus.post(makeMessage<kind>());
    }

    template <MessageType kind>
    void deliver(Payload<kind> payload)
    {
        post<kind>(std::move(payload));
        bus.notify();
    }

    template <MessageType kind>
    void deliver()
    {
        post<kind>();
        bus.notify();
    }

    static ActorUpdate actorAt(int id, std::string modelName, glm::vec3 position)
    {
        ActorUpdate actor{.id = UID{id}, .modelName = std::move(modelName)};
        actor.transform.position = position;
        return actor;
    }

    static Transform cameraAt(glm::vec3 position)
    {
        Transform transform;
        transform.position = position;
        return transform;
    }

    static PlayerUpdate flyerAt(glm::vec3 position)
    {
        return PlayerUpdate{position, {0, 0, 1}, {-1, 0, 0}, 1.5f, 1.5f};
    }

    // One simulation tick as the frame step runs it: the cube and the chase camera placed, after
    // whatever `before` posts in the same delivery.
    void tick(
        glm::vec3 cube, glm::vec3 camera, const std::function<void()>& before = [] {})
    {
        scene.startTick();
        before();
        post<MessageType::ActorUpdate>(actorAt(0, modelNames::cube, cube));
        post<MessageType::CameraTransform>(cameraAt(camera));
        bus.notify();
        scene.finishTick();
    }

    glm::vec3 cubeDrawnAt(float blend) const { return positionOf(mirror.drawnMatrices(modelNames::cube, blend).at(0)); }
    glm::vec3 cameraDrawnAt(float blend) const { return mirror.drawnCamera(blend).focus().position; }

    static constexpr ViewSettings view{1.0471976f, 64, 64, 0.1f, 1000.0f, 1.0f};
    MessageBus bus;
    std::ostringstream log;
    Scene scene{&bus,
                view,
                {modelNames::cube, modelNames::greyRing, modelNames::greenRing, modelNames::cylinderZ,
                 modelNames::pelorin, modelNames::ghost},
                log};
    const WorldMirror& mirror = scene.world();
};

TEST(ModelInstances, AreAddedKeptSetAndRemoved)
{
    ModelInstances model;
    const glm::mat4 moved = glm::translate(glm::mat4{1}, {1, 2, 3});
    model.place(UID{4}, moved); // creates it
    model.add(UID{4});          // keeps the matrix
    model.add(UID{5});
    model.remove(UID{6}); // not there: nothing happens
    ASSERT_EQ(model.newest().size(), 2u);
    EXPECT_EQ(model.newest().at(UID{4}), moved);
    EXPECT_EQ(model.newest().at(UID{5}), glm::mat4{1});
    model.remove(UID{4});
    EXPECT_EQ(model.newest().count(UID{4}), 0u);
}

TEST_F(SceneTest, ActorUpdatesKeepOneInstancePerActorWithTheLatestMatrix)
{
    deliver<MessageType::ActorUpdate>(actorAt(7, modelNames::greyRing, {1, 2, 3}));
    deliver<MessageType::ActorUpdate>(actorAt(7, modelNames::greyRing, {4, 5, 6}));
    const ModelInstances& rings = mirror.instances(modelNames::greyRing);
    ASSERT_EQ(rings.newest().size(), 1u);
    EXPECT_EQ(rings.newest().at(UID{7})[3], glm::vec4(4, 5, 6, 1));

    deliver<MessageType::ModelChange>(ModelChange{99, modelNames::greyRing}); // not shown by that model
    EXPECT_EQ(rings.newest().size(), 1u);
    deliver<MessageType::ModelChange>(ModelChange{7, modelNames::greyRing});
    EXPECT_TRUE(rings.empty());
}

TEST_F(SceneTest, DebugModelFollowsTheActorOnlyWithACollisionVolume)
{
    ActorUpdate ring = actorAt(3, modelNames::greenRing, {10, 0, 0});
    ring.showDebug = true;
    ring.debugTransform.scale = {6.2f, 6.2f, 0.3f};
    deliver<MessageType::ActorUpdate>(ring);
    EXPECT_TRUE(mirror.instances(modelNames::cylinderZ).empty()) << "no collision volume, no debug model";

    ring.debugModelName = modelNames::cylinderZ;
    ring.transform.rotation = glm::rotate(glm::mat4{1.0f}, 1.0f, glm::vec3{0, 1, 0});
    ring.debugTransform.position = {0, 1, 0};
    deliver<MessageType::ActorUpdate>(ring);
    ASSERT_EQ(mirror.instances(modelNames::cylinderZ).newest().count(UID{3}), 1u);
    const glm::mat4 expected = glm::translate(glm::mat4{1.0f}, glm::vec3{10, 1, 0}) * ring.transform.rotation *
        glm::scale(glm::mat4{1.0f}, glm::vec3{6.2f, 6.2f, 0.3f});
    const glm::mat4& placed = mirror.instances(modelNames::cylinderZ).newest().at(UID{3});
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r)
            EXPECT_NEAR(placed[c][r], expected[c][r], 1e-5f);
}

TEST_F(SceneTest, AMessageNamingAnUnknownModelIsReportedAndIgnored)
{
    deliver<MessageType::ActorUpdate>(actorAt(1, "dragon", {0, 0, 0}));
    deliver<MessageType::ModelChange>(ModelChange{1, "dragon"});
    EXPECT_EQ(log.str(),
              "No model named 'dragon' to draw; the message is ignored.\n"
              "No model named 'dragon' to draw; the message is ignored.\n")
        << "one line per message";
    EXPECT_TRUE(mirror.drawnMatrices("dragon", 1.0f).empty());
}

// The camera is the game's, chase or free: the mirror follows what is posted and flies nothing.
TEST_F(SceneTest, TheCameraFollowsTheTransformsPosted)
{
    PlayerInput forward;
    forward.thrust = 1;
    forward.tickMs = 16.0f;
    for (const PlayMode mode : {PlayMode{}, PlayMode{.freeCamera = true}}) {
        deliver<MessageType::PlayMode>(mode);
        deliver<MessageType::PlayerInput>(forward);
        EXPECT_EQ(mirror.camera().focus().position, glm::vec3(0.0f)) << "input moves no camera here";
    }
    deliver<MessageType::CameraTransform>(cameraAt({5, 6, 7}));
    EXPECT_EQ(mirror.camera().focus().position, glm::vec3(5, 6, 7)) << "followed with the free camera on";
}

TEST_F(SceneTest, TheModeAndTheTimesFollowTheirMessages)
{
    deliver<MessageType::PlayMode>(PlayMode{.debugGeometry = true, .help = true});
    deliver<MessageType::CurrentTime>(2.5f);
    deliver<MessageType::BestTime>(41.25f);
    deliver<MessageType::Reset>();
    EXPECT_TRUE(scene.hud().isHelpShown());
    EXPECT_TRUE(mirror.mode().debugGeometry);
    EXPECT_EQ(scene.hud().currentSeconds(), 2.5f);
    EXPECT_EQ(scene.hud().bestSeconds(), 41.25f);
    deliver<MessageType::PlayMode>(PlayMode{.debugGeometry = true});
    EXPECT_FALSE(scene.hud().isHelpShown());
}

// In a pause the bus is delivered without a tick around it: what arrives then shows at once. The
// game stands still under the course list too.
TEST_F(SceneTest, APauseShowsThePausedLineUntilTheGameGoesOn)
{
    EXPECT_FALSE(scene.hud().isPaused());
    deliver<MessageType::PlayMode>(PlayMode{PlayMode::Activity::Paused});
    EXPECT_TRUE(scene.hud().isPaused());
    EXPECT_EQ(scene.hud().pausedLine(), "Paused: press P to go on");
    deliver<MessageType::PlayMode>(PlayMode{PlayMode::Activity::ChoosingCourse});
    EXPECT_TRUE(scene.hud().isPaused());
    deliver<MessageType::PlayMode>(PlayMode{});
    EXPECT_FALSE(scene.hud().isPaused());
}

TEST_F(SceneTest, TheTargetRingIsKeptForTheGuide)
{
    EXPECT_FALSE(mirror.targetRing());
    deliver<MessageType::TargetRing>(TargetRing{2, 17, {1, 2, 3}});
    EXPECT_EQ(mirror.targetRing(), glm::vec3(1, 2, 3));
    EXPECT_EQ(scene.hud().ringCountText(), "Ring 3/17");

    ViewSettings unguided = view;
    unguided.guide = false;
    MessageBus otherBus;
    const Scene without{&otherBus, unguided, {}, nullLog()};
    otherBus.post(makeMessage<MessageType::TargetRing>(TargetRing{2, 17, {1, 2, 3}}));
    otherBus.notify();
    EXPECT_FALSE(without.world().targetRing());
    EXPECT_EQ(without.hud().ringCountText(), "");
}

// A ring's hint shows while the ring is the target and goes with the next target; with hints off
// none shows.
TEST_F(SceneTest, TheTargetRingsHintShowsWhileItIsTheTarget)
{
    deliver<MessageType::TargetRing>(TargetRing{0, 3, {}, "Hold W to speed up"});
    EXPECT_EQ(scene.hud().hintLine(), "Hold W to speed up");
    deliver<MessageType::TargetRing>(TargetRing{1, 3, {}, ""});
    EXPECT_EQ(scene.hud().hintLine(), "");

    ViewSettings withoutHints = view;
    withoutHints.hints = false;
    MessageBus otherBus;
    const Scene without{&otherBus, withoutHints, {}, nullLog()};
    otherBus.post(makeMessage<MessageType::TargetRing>(TargetRing{0, 3, {}, "Hold W to speed up"}));
    otherBus.notify();
    EXPECT_EQ(without.hud().hintLine(), "");
    EXPECT_EQ(without.hud().ringCountText(), "Ring 1/3") << "the guide stays";
}

TEST_F(SceneTest, InstancesAreDrawnBetweenTheirLastTwoTicks)
{
    tick({-3, 0, 10}, {0, 0, 0});
    expectNear(cubeDrawnAt(0.5f), {-3, 0, 10}); // a new instance is drawn where it is
    tick({3, 0, 10}, {0, 0, 0});
    expectNear(cubeDrawnAt(0.25f), {-1.5f, 0, 10});
    expectNear(cubeDrawnAt(0.5f), {0, 0, 10});
    expectNear(cubeDrawnAt(1.0f), {3, 0, 10});
    EXPECT_EQ(mirror.instances(modelNames::cube).newest().at(UID{0})[3], glm::vec4(3, 0, 10, 1));
}

TEST_F(SceneTest, TheChaseCameraIsDrawnBetweenItsLastTwoTicks)
{
    tick({3, 0, 10}, {0, 0, 0});
    tick({3, 0, 10}, {6, 0, 0});
    expectNear(cameraDrawnAt(0.5f), {3, 0, 0});
    expectNear(cameraDrawnAt(1.0f), {6, 0, 0});
    EXPECT_EQ(mirror.camera().focus().position, glm::vec3(6, 0, 0)) << "the newest tick stays the mirror's";

    deliver<MessageType::PlayMode>(PlayMode{.freeCamera = true});
    expectNear(cameraDrawnAt(0.5f), {6, 0, 0}); // a switch of camera is a cut
    deliver<MessageType::PlayMode>(PlayMode{});
    tick({3, 0, 10}, {0, 0, 0});
    expectNear(cameraDrawnAt(0.5f), {0, 0, 0}); // after the free camera, the chase camera starts where it is put

    // A replay's cut from one trackside camera to another: its tick draws the new camera at any
    // blend, the flyer still between its ticks; the tick after blends again.
    tick({3, 0, 10}, {40, 0, 0}, [this] { post<MessageType::CameraCut>(); });
    expectNear(cameraDrawnAt(0.5f), {40, 0, 0});
    tick({3, 0, 10}, {42, 0, 0});
    expectNear(cameraDrawnAt(0.5f), {41, 0, 0});
}

// A new run, as the game starts one: in one tick's delivery the RunStarted first, then the flyer,
// the ring and the camera on the start line. Every frame of that tick, at any blend, draws them
// exactly at the start; the tick after blends again.
class AfterARunStart : public SceneTest, public testing::WithParamInterface<RunStart> {};

TEST_P(AfterARunStart, ItsTickIsDrawnAtTheStartAtAnyBlend)
{
    tick({3, 0, 10}, {0, 0, 400});
    tick({3, 0, 300}, {0, 0, 290});
    const auto runStart = [this] {
        if (GetParam() == RunStart::Finish)
            post<MessageType::RunFinished>(RunResult{41.25f, true});
        post<MessageType::RunStarted>(GetParam());
    };
    tick({-3, 0, 10}, {0, 0, 0}, runStart);
    for (const float blend : {0.0f, 0.25f, 0.5f, 0.75f, 1.0f}) {
        expectNear(cubeDrawnAt(blend), {-3, 0, 10});
        expectNear(cameraDrawnAt(blend), {0, 0, 0});
    }
    tick({3, 0, 10}, {0, 0, 2});
    expectNear(cubeDrawnAt(0.5f), {0, 0, 10});
    expectNear(cameraDrawnAt(0.5f), {0, 0, 1});
}

std::string nameOf(const testing::TestParamInfo<RunStart>& why)
{
    switch (why.param) {
    case RunStart::CourseStart: return "CourseStart";
    case RunStart::Reset: return "Reset";
    case RunStart::Finish: return "Finish";
    case RunStart::Replay: return "Replay";
    }
    return "Unknown";
}

INSTANTIATE_TEST_SUITE_P(Kinds, AfterARunStart,
                         testing::Values(RunStart::CourseStart, RunStart::Reset, RunStart::Finish, RunStart::Replay),
                         nameOf);

// The player's R and a new best time are no jump of their own: only RunStarted says a run started.
TEST_F(SceneTest, AResetRequestOrABestTimeAloneIsNoRunStart)
{
    tick({3, 0, 10}, {0, 0, 0});
    deliver<MessageType::SplitTime>(-0.5f);
    tick({-3, 0, 10}, {0, 0, 4}, [this] {
        post<MessageType::Reset>();
        post<MessageType::BestTime>(17.0f);
        post<MessageType::PlayerUpdate>(flyerAt({0, 0, 0}));
    });
    expectNear(cubeDrawnAt(0.5f), {0, 0, 10});
    expectNear(cameraDrawnAt(0.5f), {0, 0, 2});
    EXPECT_TRUE(scene.hud().shownSplit());
    EXPECT_EQ(scene.hud().bestSeconds(), 17.0f);
}

struct SplitCase {
    RunStart why;
    bool splitStays;
};

class SplitAtARunStart : public SceneTest, public testing::WithParamInterface<SplitCase> {};

// A reset abandons the run the split belonged to; a finished run's last split stays up.
TEST_P(SplitAtARunStart, StaysOnlyWhenTheRunWasNotAbandoned)
{
    deliver<MessageType::SplitTime>(-0.412f);
    deliver<MessageType::RunStarted>(GetParam().why);
    EXPECT_EQ(scene.hud().shownSplit().has_value(), GetParam().splitStays);
}

INSTANTIATE_TEST_SUITE_P(Kinds, SplitAtARunStart,
                         testing::Values(SplitCase{RunStart::CourseStart, true}, SplitCase{RunStart::Reset, false},
                                         SplitCase{RunStart::Finish, true}));

// The trails take the tick's updates in order; the first at a new run's start places them afresh,
// the ones before it and after it go on from where they were.
TEST_F(SceneTest, TheTrailsAreAimedByTheTicksUpdatesAndRestartAtARunStart)
{
    const auto aims = [this] {
        std::vector<bool> restarts;
        for (const TrailAim& aim : mirror.trailAims())
            restarts.push_back(aim.restart);
        return restarts;
    };
    deliver<MessageType::PlayerUpdate>(flyerAt({0, 0, 0}));
    EXPECT_EQ(aims(), std::vector<bool>{true}) << "the first ever starts the trails";
    scene.finishTick();
    EXPECT_TRUE(mirror.trailAims().empty()) << "taken by the tick";

    scene.startTick();
    post<MessageType::PlayerUpdate>(flyerAt({0, 0, 300}));
    post<MessageType::RunStarted>(RunStart::Reset);
    post<MessageType::PlayerUpdate>(flyerAt({0, 0, 0}));
    bus.notify();
    EXPECT_EQ(aims(), (std::vector<bool>{false, true}));
    EXPECT_EQ(mirror.trailAims().back().player.position, glm::vec3(0, 0, 0));
    scene.finishTick();

    scene.startTick();
    deliver<MessageType::PlayerUpdate>(flyerAt({0, 0, 1.5f}));
    EXPECT_EQ(aims(), std::vector<bool>{false});
}

// The ghost is one message a tick: it appears where it is first put, is drawn between its last two
// places, and is gone with GhostRemoved; the next ghost appears where it is put, not sliding in.
TEST_F(SceneTest, TheGhostIsDrawnWhereItsMessagesPutItUntilItIsRemoved)
{
    const auto ghostAt = [](glm::vec3 position) {
        Transform place;
        place.position = position;
        return place;
    };
    const auto drawn = [this](float blend) { return mirror.drawnMatrices(modelNames::ghost, blend); };
    scene.startTick();
    deliver<MessageType::GhostMoved>(ghostAt({0, 0, 10}));
    ASSERT_EQ(drawn(0.5f).size(), 1u);
    EXPECT_EQ(positionOf(drawn(0.5f)[0]), glm::vec3(0, 0, 10)) << "where it appeared";
    scene.startTick();
    deliver<MessageType::GhostMoved>(ghostAt({0, 0, 12}));
    EXPECT_EQ(positionOf(drawn(0.5f)[0]), glm::vec3(0, 0, 11));
    EXPECT_EQ(drawn(0.5f).size(), 1u) << "one ghost";

    deliver<MessageType::GhostRemoved>();
    EXPECT_TRUE(drawn(1.0f).empty());
    scene.startTick();
    deliver<MessageType::GhostMoved>(ghostAt({5, 0, 0}));
    ASSERT_EQ(drawn(0.5f).size(), 1u);
    EXPECT_EQ(positionOf(drawn(0.5f)[0]), glm::vec3(5, 0, 0)) << "the next ghost appears where it is put";
}

// The medal to reach reads "Gold 21.40"; a finish on a course with medals shows the medal won for
// three seconds of ticks; the course list shows each course's author time and best medal.
TEST_F(SceneTest, TheHudShowsTheMedalToReachTheMedalWonAndTheListsMedals)
{
    EXPECT_EQ(scene.hud().medalTargetText(), "") << "no medals before the course says so";
    deliver<MessageType::MedalTarget>(MedalTarget{Medal::Gold, 21.4f, true, true});
    EXPECT_EQ(scene.hud().medalTargetText(), "Gold 21.40");
    EXPECT_TRUE(scene.hud().isAuthorGhost());
    deliver<MessageType::RunFinished>(RunResult{22.0f, true, Medal::Silver, true});
    constexpr int threeSeconds = 3 * 60; // ticks
    for (int tick = 0; tick < threeSeconds; ++tick) {
        ASSERT_EQ(scene.hud().shownMedal(), "Medal: silver") << "still shown after " << tick << " ticks";
        scene.startTick();
    }
    EXPECT_EQ(scene.hud().shownMedal(), std::nullopt) << "gone after three seconds";

    deliver<MessageType::MedalTarget>(MedalTarget{});
    deliver<MessageType::RunFinished>(RunResult{30.0f, false, Medal::None, false});
    EXPECT_EQ(scene.hud().shownMedal(), std::nullopt) << "a course without medals shows none";

    deliver<MessageType::CourseList>(CourseList{{CourseEntry{"Sky Spiral", 17, 16.5f, 15.983f, Medal::Gold},
                                                 CourseEntry{"Mine", 3, 0.0f, 0.0f, Medal::None},
                                                 CourseEntry{"Hop", 2, 0.0f, 3.65f, Medal::None, true}},
                                                0,
                                                true});
    const std::vector<HudValues::CourseRow> rows = scene.hud().courseRows();
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[2].author, "autopilot 3.65") << "the autopilot's time, said as such";
    EXPECT_EQ(rows[0].best, "best 16.500");
    EXPECT_EQ(rows[0].author, "author 15.98");
    EXPECT_EQ(rows[0].medal, "gold");
    EXPECT_TRUE(rows[0].chosen);
    EXPECT_EQ(rows[1].best, "best -");
    EXPECT_EQ(rows[1].author, "");
    EXPECT_EQ(rows[1].medal, "");
    EXPECT_EQ(scene.hud().courseListKeys(), "Up/Down: choose   Enter: fly   Tab: back");
    scene.setKeyNames(HudKeys{{}, "F3", "P", "C", "I", "K", "Space"});
    EXPECT_EQ(scene.hud().courseListKeys(), "I/K: choose   Space: fly   C: back") << "the keys as they are bound";
}

} // namespace
