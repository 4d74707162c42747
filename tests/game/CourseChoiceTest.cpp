#include "game/GameState.h"

#include "game/AutopilotFlight.h"
#include "messaging/CourseList.h"
#include "messaging/CourseListKey.h"
#include "messaging/Message.h"
#include "messaging/MessageBus.h"
#include "messaging/PlayMode.h"
#include "support/BusRecorder.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace {

// The standard course and a short one of three of its rings, from its own start line.
Course shortCourse()
{
    return Course{"short",
                  "Short Hop",
                  {standardRings[0], standardRings[1], standardRings[2]},
                  glm::vec3{-60.0f, 100.0f, 120.0f},
                  3.14159274f};
}

// Two courses, the standard one flown first, a recorder where the renderer would be and the
// autopilot at hand.
class CourseChoice : public testing::Test {
protected:
    CourseChoice() : game{&bus, log, {standardCourse, shortCourse()}, 0, true}
    {
        game.startCourse();
        bus.notify();
    }

    void press(CourseListKey key)
    {
        bus.post(makeMessage<MessageType::CourseListKey>(key));
        recorder.clear();
        bus.notify();
    }

    // The list shows or goes, as PlayState posts it.
    void showList(bool shown)
    {
        bus.post(makeMessage<MessageType::PlayMode>(
            PlayMode{shown ? PlayMode::Activity::ChoosingCourse : PlayMode::Activity::Playing}));
        recorder.clear();
        bus.notify();
    }

    const CourseList& lastList() const
    {
        return payloadOf<MessageType::CourseList>(recorder.ofKind(MessageType::CourseList).back());
    }

    // Flies the course flown now to its finish.
    void flyToTheFinish()
    {
        autopilot.flyRun(5000);
        bus.notify();
    }

    MessageBus bus;
    std::ostringstream log;
    GameState game;
    BusRecorder recorder{&bus};
    AutopilotFlight autopilot{&bus, game};
};

TEST_F(CourseChoice, TheListOpensOnTheCourseFlownAndItsCursorStopsAtEitherEnd)
{
    press(CourseListKey::Down);
    EXPECT_TRUE(recorder.ofKind(MessageType::CourseList).empty()) << "the list's keys do nothing while it is closed";
    showList(true);
    ASSERT_EQ(lastList().entries.size(), 2u);
    EXPECT_TRUE(lastList().open);
    EXPECT_EQ(lastList().selected, 0);
    EXPECT_EQ(lastList().entries[0].name, "Sky Spiral");
    EXPECT_EQ(lastList().entries[0].ringCount, 17);
    EXPECT_EQ(lastList().entries[1].name, "Short Hop");
    EXPECT_EQ(lastList().entries[1].ringCount, 3);
    press(CourseListKey::Up);
    EXPECT_EQ(lastList().selected, 0);
    press(CourseListKey::Down);
    press(CourseListKey::Down);
    EXPECT_EQ(lastList().selected, 1);
    showList(false);
    EXPECT_FALSE(lastList().open);
    EXPECT_EQ(game.course().id, "standard") << "closing chooses nothing";
}

// Choosing a course takes the old rings out of the picture and the collision world and builds
// the new ones; the run starts on its start line, and the log says which course it is.
TEST_F(CourseChoice, ChoosingACourseBuildsItsRingsAndStartsItsRun)
{
    const std::vector<UID> oldRings = game.courseRingIds();
    showList(true);
    press(CourseListKey::Down);
    log.str("");
    bus.post(makeMessage<MessageType::CourseListKey>(CourseListKey::Choose));
    recorder.clear();
    bus.notify();
    EXPECT_EQ(log.str(), "Course: Short Hop (3 rings)\nGameState was reset.\n");
    EXPECT_EQ(game.course().id, "short");
    ASSERT_EQ(game.courseRingIds().size(), 3u);
    EXPECT_EQ(game.collisions().volumeCount(), 4) << "the flyer's and the three rings'";
    EXPECT_EQ(game.player().transform().position, shortCourse().start);

    std::vector<std::string> removed;
    for (const auto& change : recorder.ofKind(MessageType::ModelChange))
        removed.push_back(BusRecorder::describe(change));
    for (const UID ring : oldRings)
        EXPECT_NE(
            std::find(removed.begin(), removed.end(),
                      "ModelChange " + std::to_string(ring.value) + (ring == oldRings[0] ? " greenRing" : " greyRing")),
            removed.end())
            << "ring " << ring.value << " leaves the picture";
    const auto started = recorder.ofKind(MessageType::CourseStarted);
    ASSERT_EQ(started.size(), 1u);
    EXPECT_EQ(payloadOf<MessageType::CourseStarted>(started[0]), "Short Hop");
    EXPECT_EQ(recorder.ofKind(MessageType::RunStarted).size(), 1u);
    EXPECT_FALSE(lastList().open);
}

// The best time and the ghost belong to their course: the other course has none, and coming back
// brings both back.
TEST_F(CourseChoice, EachCourseKeepsItsOwnBestTimeAndGhost)
{
    flyToTheFinish();
    const float best = game.bestSeconds();
    ASSERT_GT(best, 0.0f);
    ASSERT_TRUE(game.ghost());
    showList(true);
    EXPECT_EQ(lastList().entries[0].bestSeconds, best);
    press(CourseListKey::Down);
    press(CourseListKey::Choose);
    EXPECT_EQ(game.bestSeconds(), 0.0f);
    EXPECT_FALSE(game.ghost()) << "the short course has no best run yet";
    EXPECT_EQ(recorder.ofKind(MessageType::GhostRemoved).size(), 1u) << "the ghost went with its course";
    EXPECT_TRUE(recorder.ofKind(MessageType::GhostMoved).empty());

    showList(true);
    press(CourseListKey::Up);
    press(CourseListKey::Choose);
    EXPECT_EQ(game.bestSeconds(), best);
    ASSERT_TRUE(game.ghost()) << "its ghost is back";
    EXPECT_EQ(game.ghost()->transform().position, standardCourse.start);
    EXPECT_FALSE(recorder.ofKind(MessageType::GhostMoved).empty());
}

} // namespace
