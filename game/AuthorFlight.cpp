/*
 * Plays a course to its finish in a private game on its own bus, then takes the time and run from
 * that game's best-run record.
 */
#include "game/AuthorFlight.h"

#include "game/AutopilotFlight.h"
#include "game/GameState.h"
#include "messaging/MessageBus.h"

#include <ostream>
#include <utility>

std::optional<AuthorFlight> flyAsAuthor(Course course, int ticksAllowed)
{
    course.authorTime = std::nullopt;
    course.authorRun = RunRecording{};
    std::ostream unread{nullptr}; // the game's lines ("Course: ...") are not the flight's to say
    MessageBus bus;
    GameState game{&bus, unread, course, true};
    AutopilotFlight flight{&bus, game};
    game.startCourse();
    flight.flyRun(ticksAllowed);
    // Run ticks other than 0 mean the limit ran out in mid-run.
    if (game.runTicks() != 0 || !game.race().bestRun().holdsRun()) // no finishing reset
        return std::nullopt;
    return AuthorFlight{game.bestSeconds(), game.race().bestRun()};
}
