#include "game/GameState.h"
#include "game/Medals.h"

#include "game/AutopilotFlight.h"
#include "messaging/MedalTarget.h"
#include "messaging/Message.h"
#include "messaging/MessageBus.h"
#include "messaging/RunResult.h"
#include "support/BusRecorder.h"
#include "support/NullLog.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <sstream>
#include <string>

namespace {

// Each medal's time wins it, exactly; the next float above wins the one below.
TEST(Medals, EachStepIsWonAtItsTimeAndLostJustAbove)
{
    const struct {
        Medal medal;
        float factor;
        Medal justAbove;
    } steps[] = {{Medal::Author, 1.0f, Medal::Gold},
                 {Medal::Gold, 1.05f, Medal::Silver},
                 {Medal::Silver, 1.25f, Medal::Bronze},
                 {Medal::Bronze, 1.7f, Medal::None}};
    for (const float author : {15.983334f, 20.0f, 29.6667f}) {
        for (const auto& step : steps) {
            const float time = medals::timeFor(step.medal, author);
            EXPECT_FLOAT_EQ(time, author * step.factor) << medalName(step.medal);
            EXPECT_EQ(medals::wonBy(time, author), step.medal) << author << " " << medalName(step.medal);
            EXPECT_EQ(medals::wonBy(std::nextafter(time, std::numeric_limits<float>::infinity()), author),
                      step.justAbove)
                << author << " " << medalName(step.medal);
        }
        EXPECT_EQ(medals::wonBy(author / 2.0f, author), Medal::Author) << "faster than the author";
    }
    EXPECT_EQ(medals::next(Medal::None), Medal::Bronze);
    EXPECT_EQ(medals::next(Medal::Gold), Medal::Author);
    EXPECT_EQ(medals::next(Medal::Author), Medal::None);
}

// The standard course flown by the autopilot after `dawdleTicks` at the start: its recording and
// its time.
Course courseWithAuthorRun(int dawdleTicks)
{
    MessageBus bus;
    GameState game{&bus, nullLog()};
    AutopilotFlight autopilot{&bus, game};
    game.restartRun();
    autopilot.flyRun(5000, dawdleTicks, [&] { return game.bestSeconds() == 0.0f; });
    Course course = standardCourse;
    course.authorTime = game.bestSeconds();
    course.authorRun = game.race().bestRun();
    return course;
}

// A game on a course whose author dawdled a second at the start, the autopilot flying at once.
class AuthorGhost : public testing::Test {
protected:
    AuthorGhost() : author{courseWithAuthorRun(GameState::ticksPerSecond)}, game{&bus, log, author}
    {
        game.startCourse();
    }

    // Flies one run to its finish; returns what the game said on its log meanwhile.
    std::string flyRun()
    {
        log.str("");
        autopilot.flyRun(5000);
        bus.notify();
        return log.str();
    }

    const MedalTarget& lastTarget() const
    {
        return payloadOf<MessageType::MedalTarget>(recorder.ofKind(MessageType::MedalTarget).back());
    }

    Course author;
    MessageBus bus;
    std::ostringstream log;
    GameState game;
    AutopilotFlight autopilot{&bus, game};
    BusRecorder recorder{&bus};
};

// The first run races the author's ghost from the start, the splits against it; the run, a second
// faster, wins the author's medal and its own run becomes the ghost.
TEST_F(AuthorGhost, TheFirstRunRacesTheAuthorAndAFasterRunTakesItsPlace)
{
    bus.notify();
    ASSERT_TRUE(game.ghost()) << "a ghost before any run is finished";
    EXPECT_TRUE(lastTarget().authorGhost);
    EXPECT_EQ(lastTarget().medal, Medal::Bronze) << "the first medal to reach";
    EXPECT_FLOAT_EQ(lastTarget().seconds, *author.authorTime * 1.7f);
    EXPECT_EQ(game.ghost()->transform().position, standardCourse.start);

    const std::string said = flyRun();
    const auto splits = recorder.ofKind(MessageType::SplitTime);
    ASSERT_EQ(splits.size(), standardRings.size()) << "a split at every ring of the first run";
    EXPECT_NEAR(payloadOf<MessageType::SplitTime>(splits.front()), -1.0f, 1e-4f) << "a second ahead of the author";
    const RunResult& result = payloadOf<MessageType::RunFinished>(recorder.ofKind(MessageType::RunFinished).back());
    EXPECT_EQ(result.medal, Medal::Author);
    EXPECT_TRUE(result.newMedal);
    EXPECT_NE(said.find("Medal: author (author " + std::to_string(*author.authorTime).substr(0, 5) + " s)\n"),
              std::string::npos)
        << said;
    EXPECT_FALSE(lastTarget().authorGhost) << "the player's run is the ghost now";
    EXPECT_EQ(lastTarget().medal, Medal::None) << "every medal won";
    EXPECT_EQ(game.race().ghostRun().tickCount(), game.race().bestRun().tickCount());
}

// A run slower than the author's keeps the author's ghost, and wins the medal its time gives.
TEST_F(AuthorGhost, ASlowerRunKeepsTheAuthorsGhost)
{
    Course fast = courseWithAuthorRun(0);
    MessageBus otherBus;
    GameState slower{&otherBus, nullLog(), fast};
    AutopilotFlight slowPilot{&otherBus, slower};
    BusRecorder heard{&otherBus};
    slower.startCourse();
    slowPilot.flyRun(5000, GameState::ticksPerSecond / 2);
    otherBus.notify();
    const RunResult& result = payloadOf<MessageType::RunFinished>(heard.ofKind(MessageType::RunFinished).back());
    EXPECT_EQ(result.medal, Medal::Gold) << "half a second over the author's time";
    EXPECT_TRUE(result.newBest);
    EXPECT_TRUE(slower.race().isAuthorGhost());
    const MedalTarget& target = payloadOf<MessageType::MedalTarget>(heard.ofKind(MessageType::MedalTarget).back());
    EXPECT_EQ(target.medal, Medal::Author);
    EXPECT_TRUE(target.authorGhost);
}

} // namespace
