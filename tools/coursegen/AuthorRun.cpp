#include "AuthorRun.h"

#include "game/AutopilotFlight.h"
#include "game/GameState.h"
#include "messaging/MessageBus.h"

#include <iostream>
#include <sstream>
#include <stdexcept>

namespace coursegen {

namespace {

constexpr int ticksAllowed = 90 * GameState::ticksPerSecond;

// Keeps the game's console lines ("Course: ...") off the tool's output while it lives.
class QuietConsole {
public:
    QuietConsole() : saved{std::cout.rdbuf(swallowed.rdbuf())} {}
    ~QuietConsole() { std::cout.rdbuf(saved); }
    QuietConsole(const QuietConsole&) = delete;
    QuietConsole& operator=(const QuietConsole&) = delete;

private:
    std::ostringstream swallowed;
    std::streambuf* saved;
};

} // namespace

Course withAuthorRun(Course course)
{
    // Flown as a course of its own: no earlier author's time or run takes part.
    course.authorTime = std::nullopt;
    course.authorRun = RunRecording{};
    {
        const QuietConsole quiet;
        MessageBus bus;
        GameState game{&bus, course, true};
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
