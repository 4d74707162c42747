/*
 * Flies the courses that lack an author's time on a background thread and later hands the results,
 * each with its course index, to the game state on the caller's thread.
 */
#include "app/AutopilotAuthors.h"

#include "game/GameState.h"

#include <chrono>

AutopilotAuthors::AutopilotAuthors(const std::vector<Course>& courses)
{
    std::vector<std::pair<std::size_t, Course>> unTimed;
    for (std::size_t index = 0; index < courses.size(); ++index)
        if (!courses[index].authorTime)
            unTimed.emplace_back(index, courses[index]);
    if (unTimed.empty())
        return;
    flights = std::async(std::launch::async, [unTimed = std::move(unTimed)] {
        Flights flown;
        for (const auto& [index, course] : unTimed)
            flown.emplace_back(index, flyAsAuthor(course, ticksAllowed));
        return flown;
    });
}

void AutopilotAuthors::deliverTo(GameState& game, bool wait)
{
    if (!flights.valid())
        return;
    if (!wait && flights.wait_for(std::chrono::seconds{0}) != std::future_status::ready)
        return;
    // get() leaves the future invalid, so later calls return at the first check; an exception
    // thrown during a flight would surface here.
    for (auto& [index, flight] : flights.get())
        game.takeAutopilotAuthor(index, std::move(flight));
}
