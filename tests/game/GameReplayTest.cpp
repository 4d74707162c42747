#include "game/GameState.h"

#include "game/AutopilotFlight.h"
#include "game/CourseLibrary.h"
#include "messaging/ActorUpdate.h"
#include "messaging/CourseListKey.h"
#include "messaging/Message.h"
#include "messaging/MessageBus.h"
#include "messaging/PlayMode.h"
#include "messaging/ReplayKey.h"
#include "messaging/ReplayStatus.h"
#include "messaging/RingPassed.h"
#include "messaging/RunResult.h"
#include "support/BusRecorder.h"
#include "support/NullLog.h"

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

namespace {

// The game state as the frame step drives it, the autopilot at the controls, what the game
// does (PlayMode) posted as PlayState would post it, and every message kept.
class GameReplay : public testing::Test {
protected:
    GameReplay()
    {
        game.restartRun();
        bus.notify();
    }

    void setActivity(PlayMode::Activity activity)
    {
        PlayMode mode;
        mode.activity = activity;
        bus.post(makeMessage<MessageType::PlayMode>(mode));
        bus.notify();
    }

    void press(ReplayKey key)
    {
        bus.post(makeMessage<MessageType::ReplayKey>(key));
        bus.notify();
    }

    // One tick of the replay, delivered.
    void replayTick()
    {
        game.update();
        bus.notify();
    }

    // The flyer's places posted since the recorder was last cleared.
    std::vector<Transform> flyerPlaces() const
    {
        std::vector<Transform> places;
        for (const auto& message : recorder.ofKind(MessageType::ActorUpdate))
            if (payloadOf<MessageType::ActorUpdate>(message).id == game.player().id())
                places.push_back(payloadOf<MessageType::ActorUpdate>(message).transform);
        return places;
    }

    // The cameras posted since the recorder was last cleared.
    std::vector<Transform> cameras() const
    {
        std::vector<Transform> found;
        for (const auto& message : recorder.ofKind(MessageType::CameraTransform))
            found.push_back(payloadOf<MessageType::CameraTransform>(message));
        return found;
    }

    std::ostringstream log;
    MessageBus bus;
    GameState game{&bus, log, standardCourse, true};
    AutopilotFlight autopilot{&bus, game};
    BusRecorder recorder{&bus};
};

void expectSamePlace(const Transform& shown, const Transform& recorded, std::size_t tick)
{
    EXPECT_EQ(shown.position, recorded.position) << "tick " << tick;
    EXPECT_EQ(shown.rotation, recorded.rotation) << "tick " << tick;
}

// The finished run comes back tick for tick from its start line, each ring passed chiming at the
// tick it was passed, the finish last; it holds its last tick; and nothing of it counts: the best
// time, the race's clock and the last run are as they were, and leaving starts a run at the start
// line.
TEST_F(GameReplay, TheLastRunComesBackTickForTickWithItsRingsAndFinishAndCountsNothing)
{
    ASSERT_GT(autopilot.flyRun(40000), 0);
    bus.notify();
    const float best = game.bestSeconds();
    ASSERT_GT(best, 0.0f);
    const RunRecording run = game.race().lastRun();
    ASSERT_EQ(run.ringTimes().size(), 17u);
    const std::vector<Transform> flownCameras = cameras();
    recorder.messages.clear();
    log.str("");

    setActivity(PlayMode::Activity::Replaying);
    std::ostringstream line;
    line << "Replay: Sky Spiral, " << std::fixed;
    line.precision(3);
    line << best << " s (finished)\n";
    EXPECT_EQ(log.str(), line.str());
    ASSERT_TRUE(game.replay().has_value());
    for (std::int64_t tick = 1; tick < run.tickCount() + 30; ++tick)
        replayTick();

    const std::vector<Transform> places = flyerPlaces();
    ASSERT_EQ(places.size(), static_cast<std::size_t>(run.tickCount() + 30));
    for (std::size_t tick = 0; tick < places.size() && !HasFailure(); ++tick)
        expectSamePlace(places[tick], run.transformAt(static_cast<std::int64_t>(tick)), tick);

    // The chase camera trails the flyer as it did in play: the start line's, then one a tick.
    const std::vector<Transform> replayedCameras = cameras();
    ASSERT_GE(flownCameras.size(), static_cast<std::size_t>(run.tickCount() + 1));
    for (std::size_t tick = 0; tick <= static_cast<std::size_t>(run.tickCount()) && !HasFailure(); ++tick) {
        for (int axis = 0; axis < 3; ++axis) {
            EXPECT_NEAR(replayedCameras[tick].position[axis], flownCameras[tick].position[axis], 5e-3f) << tick;
            EXPECT_NEAR(replayedCameras[tick].rotation[2][axis], flownCameras[tick].rotation[2][axis], 1e-3f) << tick;
        }
    }

    std::vector<int> rings;
    for (const auto& message : recorder.ofKind(MessageType::RingPassed))
        rings.push_back(payloadOf<MessageType::RingPassed>(message).ring);
    EXPECT_EQ(rings.size(), 17u);
    for (std::size_t ring = 0; ring < rings.size(); ++ring)
        EXPECT_EQ(rings[ring], static_cast<int>(ring));
    const auto finishes = recorder.ofKind(MessageType::RunFinished);
    ASSERT_EQ(finishes.size(), 1u);
    EXPECT_TRUE(payloadOf<MessageType::RunFinished>(finishes[0]).newBest) << "the first run was the best";
    EXPECT_EQ(game.bestSeconds(), best);
    EXPECT_EQ(game.runTicks(), 0);

    recorder.messages.clear();
    setActivity(PlayMode::Activity::Playing);
    EXPECT_FALSE(game.replay().has_value());
    ASSERT_GE(recorder.messages.size(), 2u);
    EXPECT_EQ(recorder.descriptions()[1], "RunStarted Reset") << "right after the mode";
    EXPECT_EQ(game.player().transform().position, standardCourse.start);
    EXPECT_EQ(game.bestSeconds(), best);
    EXPECT_EQ(game.race().lastRun().tickCount(), run.tickCount()) << "the replay is no run of its own";
}

// Ring passes go with the replay's ticks: at a quarter of the speed each comes four times as many
// ticks after the start; scrubbing back passes none and stops at the start line.
TEST_F(GameReplay, SlowMotionAndScrubbingMoveThePlaceAndTheRingsWithIt)
{
    ASSERT_GT(autopilot.flyRun(40000), 0);
    bus.notify();
    const RunRecording run = game.race().lastRun();
    const int firstRingTick = static_cast<int>(std::lround(run.ringTimes()[0] * GameState::ticksPerSecond));
    setActivity(PlayMode::Activity::Replaying);
    press(ReplayKey::Slower);
    press(ReplayKey::Slower);
    recorder.messages.clear();
    int ticks = 0;
    while (recorder.ofKind(MessageType::RingPassed).empty() && ticks < 40000) {
        replayTick();
        ++ticks;
    }
    EXPECT_EQ(ticks, 4 * firstRingTick);

    recorder.messages.clear();
    for (int held = 0; held < firstRingTick; ++held) {
        press(ReplayKey::Back);
        replayTick();
    }
    EXPECT_TRUE(recorder.ofKind(MessageType::RingPassed).empty());
    EXPECT_EQ(game.replay()->replay().place(), 0.0);
    expectSamePlace(flyerPlaces().back(), run.transformAt(0), 0);
    const auto statuses = recorder.ofKind(MessageType::ReplayStatus);
    EXPECT_TRUE(statuses.empty()) << "scrubbing changes neither the speed nor the pause";
}

// A run reset on its way is replayed as abandoned, at the ring it was heading for; before a run
// has ended there is nothing to replay, and the replay gives up the run being flown.
TEST_F(GameReplay, ARunResetOnItsWayIsReplayedAsAbandonedAtItsRing)
{
    for (int tick = 0; tick < 120; ++tick)
        autopilot.tick();
    bus.notify();
    EXPECT_FALSE(game.hasReplay()) << "the run being flown has not ended";
    bus.post(makeMessage<MessageType::Reset>());
    bus.notify();
    ASSERT_TRUE(game.hasReplay());
    for (int tick = 0; tick < 60; ++tick)
        autopilot.tick();
    bus.notify();
    log.str("");
    setActivity(PlayMode::Activity::Replaying);
    EXPECT_EQ(log.str(), "Replay: Sky Spiral, 2.000 s (abandoned at ring 1)\n");
    ASSERT_TRUE(game.replay().has_value());
    EXPECT_EQ(game.replay()->replay().lastTick(), 120);
    EXPECT_FALSE(game.replay()->finish().has_value());
    setActivity(PlayMode::Activity::Playing);
    EXPECT_EQ(game.race().lastRun().tickCount(), 120) << "the run given up for the replay is not kept";
}

// In the course list V shows the author's run of the course under the cursor, which becomes the
// course flown; a course without an author's run has none to show.
TEST(AuthorsReplay, ComesFromTheCourseListAndFliesTheCourseChosen)
{
    const CourseLibrary library{{"assets/courses"}, nullLog()};
    std::vector<Course> courses = library.courses();
    courses.push_back(standardCourse); // the built-in one: no author's run
    courses.back().name = "Plain";
    ASSERT_GE(courses.size(), 3u);
    MessageBus bus;
    std::ostringstream log;
    GameState game{&bus, log, courses, 0, true};
    const auto setActivity = [&](PlayMode::Activity activity) {
        PlayMode mode;
        mode.activity = activity;
        bus.post(makeMessage<MessageType::PlayMode>(mode));
        bus.notify();
    };
    game.startCourse();
    bus.notify();
    setActivity(PlayMode::Activity::ChoosingCourse);
    bus.post(makeMessage<MessageType::CourseListKey>(CourseListKey::Down));
    bus.notify();
    ASSERT_TRUE(game.hasReplay());
    log.str("");
    setActivity(PlayMode::Activity::Replaying);
    const Course& chosen = courses[1];
    EXPECT_EQ(game.course().name, chosen.name);
    std::ostringstream line;
    line << "Replay: " << chosen.name << ", " << std::fixed;
    line.precision(3);
    line << *chosen.authorTime << " s (author)\n";
    EXPECT_NE(log.str().find(line.str()), std::string::npos) << log.str();
    ASSERT_TRUE(game.replay().has_value());
    EXPECT_EQ(game.replay()->replay().lastTick(), chosen.authorRun.tickCount());
    EXPECT_FALSE(game.replay()->replay().ghost().has_value());

    setActivity(PlayMode::Activity::ChoosingCourse);
    for (std::size_t down = 0; down < courses.size(); ++down)
        bus.post(makeMessage<MessageType::CourseListKey>(CourseListKey::Down));
    bus.notify();
    EXPECT_FALSE(game.hasReplay()) << "the last course has no author's run";
}

} // namespace
