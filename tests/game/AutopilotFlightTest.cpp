#include "game/AutopilotFlight.h"

#include "game/GameState.h"
#include "messaging/MessageBus.h"
#include "support/NullLog.h"

#include <gtest/gtest.h>

namespace {

// The standard course, its first run started, the autopilot at the controls.
class AutopilotFlightTest : public testing::Test {
protected:
    AutopilotFlightTest() { game.startCourse(); }

    MessageBus bus;
    GameState game{&bus, nullLog()};
    AutopilotFlight autopilot{&bus, game};
};

// The run ends in the tick whose finishing reset sets the clock back to zero; that tick is the
// last one flown and counted, and the time recorded is the ticks flown.
TEST_F(AutopilotFlightTest, FliesUntilTheRunEndsAndCountsTheTicksFlown)
{
    const int flown = autopilot.flyRun(5000);
    EXPECT_EQ(game.runTicks(), 0) << "the run ended";
    EXPECT_GT(flown, 900);
    EXPECT_LT(flown, 5000);
    EXPECT_EQ(game.bestSeconds(), static_cast<float>(flown) / GameState::ticksPerSecond);
}

// The callback is asked after every tick and stops the flight; the limit stops it too.
TEST_F(AutopilotFlightTest, StopsWhereTheCallbackOrTheLimitSays)
{
    int asked = 0;
    EXPECT_EQ(autopilot.flyRun(5000, 0, [&] { return ++asked < 25; }), 25);
    EXPECT_EQ(asked, 25);
    EXPECT_EQ(game.runTicks(), 25);
    EXPECT_EQ(autopilot.flyRun(40), 40);
    EXPECT_EQ(game.runTicks(), 65);
}

// While it dawdles nothing is posted, so the flyer stays at rest on the start line; the first
// steered tick gives it thrust.
TEST_F(AutopilotFlightTest, DawdlesWithoutInputThenSteers)
{
    const glm::vec3 start = game.player().transform().position;
    autopilot.flyRun(5000, 30, [&] { return game.runTicks() < 30; });
    EXPECT_EQ(game.player().speed(), 0.0f);
    EXPECT_EQ(game.player().transform().position, start);
    autopilot.tick();
    EXPECT_GT(game.player().speed(), 0.0f);
}

} // namespace
