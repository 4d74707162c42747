/*
 * Flies a course with the autopilot and returns it with the flight's time and recording filled in,
 * or throws when no finished flight comes back.
 */
#include "AuthorRun.h"

#include "game/AuthorFlight.h"
#include "game/GameState.h"

#include <stdexcept>
#include <utility>

namespace coursegen {

namespace {

constexpr int ticksAllowed = 90 * GameState::ticksPerSecond;

} // namespace

Course withAuthorRun(Course course)
{
    std::optional<AuthorFlight> flight = flyAsAuthor(course, ticksAllowed);
    if (!flight)
        throw std::runtime_error{"the autopilot did not finish '" + course.id + "' within " +
                                 std::to_string(ticksAllowed) + " ticks"};
    course.authorTime = flight->seconds;
    course.authorRun = std::move(flight->run);
    return course;
}

} // namespace coursegen
