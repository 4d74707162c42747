/*
 * Runs a game under the autopilot, each tick passing input through the bus to the game.
 */
#include "game/AutopilotFlight.h"

#include "game/GameState.h"
#include "messaging/Message.h"
#include "messaging/MessageBus.h"

AutopilotFlight::AutopilotFlight(MessageBus* messageBus, GameState& flown)
    : bus{messageBus}, game{&flown}, pilot_{messageBus, flown.player()}
{
}

void AutopilotFlight::tick(bool steering)
{
    if (steering)
        bus->post(makeMessage<MessageType::PlayerInput>(pilot_.nextInput()));
    // Delivery comes before the update, so the input just posted is handed out ahead of this
    // tick's update.
    bus->notify();
    game->update();
}

int AutopilotFlight::flyRun(int maxTicks, int dawdleTicks, const std::function<bool()>& keepFlying)
{
    int flown = 0;
    while (flown < maxTicks) {
        // With dawdleTicks 3, ticks 0 to 2 go unsteered and tick 3 steers.
        tick(flown >= dawdleTicks);
        ++flown;
        const bool goOn = !keepFlying || keepFlying();
        if (game->runTicks() == 0 || !goOn)
            break;
    }
    return flown;
}
