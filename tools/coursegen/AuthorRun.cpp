#include "AuthorRun.h"

#include "game/AutopilotFlight.h"
#include "game/GameState.h"
#include "messaging/MessageBus.h"

#include <ostream>
#include <stdexcept>

namespace coursegen {

namespace {

constexpr int ticksAllowed = 90 * GameState::ticksPerSecond;

} // namespace

Course withAuthorRun(Course course)
{
    // Flown as a course of its own: no earlier author's time or run takes part.
    course.authorTime = std::nullopt;
    course.authorRun = RunRecording{};
    {
        std::ostream unread{nullptr}; // the game's lines ("Course: ...") are not the tool's output
        MessageBus bus;
        GameState game{&bus, unread, course, true};
        AutopilotFlight flight{&bus, game};
        game.startCourse();
        flight.flyRun(ticksAllowed);
        if (game.runTicks() == 0) { // the finishing reset
            course.authorTime = game.bestSeconds();
            course.authorRun = game.race().bestRun();
        }
    }
    if (!course.authorTime || !course.authorRun.holdsRun())
        throw std::runtime_error{"the autopilot did not finish '" + course.id + "' within " +
                                 std::to_string(ticksAllowed) + " ticks"};
    return course;
}

} // namespace coursegen
