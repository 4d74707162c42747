#include "game/AuthorFlight.h"
#include "game/AutopilotFlight.h"
#include "game/GameState.h"
#include "messaging/MedalTarget.h"
#include "messaging/Message.h"
#include "messaging/MessageBus.h"
#include "messaging/RunResult.h"
#include "support/BusRecorder.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

// Two rings straight ahead of the start line, and no author's time.
Course hopCourse()
{
    return Course{
        "hop", "Hop", {{{0.0f, 100.0f, 20.0f}, 0.0f}, {{0.0f, 100.0f, 40.0f}, 0.0f}}, {0.0f, 100.0f, 0.0f}, 0.0f};
}

// A course without an author's time takes the autopilot's: its medal to reach shows at once, its
// ghost flies from the first run, and the autopilot flying it again wins the author's medal. One
// the autopilot cannot finish in the time allowed keeps no medals, and the log says so.
TEST(AutopilotAuthor, GivesACourseWithoutAnAuthorsTimeItsMedalsAndGhostFromTheFirstRun)
{
    std::optional<AuthorFlight> flight = flyAsAuthor(hopCourse(), 36000);
    ASSERT_TRUE(flight.has_value());
    EXPECT_EQ(flight->seconds, static_cast<float>(flight->run.tickCount()) / GameState::ticksPerSecond);
    EXPECT_EQ(flight->run.ringTimes().size(), 2u);

    std::ostringstream log;
    MessageBus bus;
    GameState game{&bus, log, hopCourse(), true};
    AutopilotFlight autopilot{&bus, game};
    BusRecorder recorder{&bus};
    game.startCourse();
    bus.notify();
    recorder.messages.clear();
    log.str("");
    const float seconds = flight->seconds;
    game.takeAutopilotAuthor(0, std::move(flight));
    bus.notify();
    std::ostringstream line;
    line.precision(2);
    line << "Autopilot: Hop in " << std::fixed << seconds << " s\n";
    EXPECT_EQ(log.str(), line.str());
    const auto targets = recorder.ofKind(MessageType::MedalTarget);
    ASSERT_EQ(targets.size(), 1u);
    EXPECT_EQ(payloadOf<MessageType::MedalTarget>(targets[0]).medal, Medal::Bronze);
    EXPECT_TRUE(game.race().isAutopilotAuthor());

    game.restartRun();
    bus.notify();
    EXPECT_TRUE(game.ghost().has_value()) << "the autopilot's ghost from the first run";
    recorder.messages.clear();
    autopilot.flyRun(36000);
    bus.notify();
    const auto finishes = recorder.ofKind(MessageType::RunFinished);
    ASSERT_EQ(finishes.size(), 1u);
    EXPECT_EQ(payloadOf<MessageType::RunFinished>(finishes[0]).medal, Medal::Author);

    EXPECT_FALSE(flyAsAuthor(hopCourse(), 60).has_value()) << "a second is too short";
    GameState unfinished{&bus, log, hopCourse(), true};
    log.str("");
    unfinished.takeAutopilotAuthor(0, std::nullopt);
    EXPECT_EQ(log.str(), "Autopilot: Hop could not be finished within ten minutes; it flies without medals.\n");
    EXPECT_FALSE(unfinished.race().authorTime().has_value());
}

} // namespace
