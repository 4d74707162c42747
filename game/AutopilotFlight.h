#pragma once

#include "game/Autopilot.h"

#include <functional>

class GameState;
class MessageBus;

// The autopilot flying a game tick by tick, as the game's step runs a tick: the pilot's input
// posted, the bus delivered, the game updated by one tick. The generator flies the author runs
// with it, the tests and the benchmarks their flights.
class AutopilotFlight {
public:
    // Subscribes the pilot to `messageBus`; the game and the bus outlive the flight.
    AutopilotFlight(MessageBus* messageBus, GameState& flown);

    // One tick; without `steering` the pilot's hands stay off the controls and nothing is posted.
    void tick(bool steering = true);

    // Flies at most `maxTicks` ticks, the first `dawdleTicks` of them without steering, until the
    // run ends (the tick whose finishing reset sets the run's ticks back to 0) or `keepFlying`,
    // asked after every tick (the last one too), says no. Returns the ticks flown, the last one
    // included; the messages of the last tick are not yet delivered.
    int flyRun(int maxTicks, int dawdleTicks = 0, const std::function<bool()>& keepFlying = {});

    const Autopilot& pilot() const { return pilot_; }

private:
    MessageBus* bus; // not owned
    GameState* game; // not owned
    Autopilot pilot_;
};
