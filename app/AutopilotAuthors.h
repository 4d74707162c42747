#pragma once

#include "game/AuthorFlight.h"
#include "game/Course.h"

#include <cstddef>
#include <future>
#include <optional>
#include <utility>
#include <vector>

class GameState;

// The courses without an author's time, flown by the autopilot on a thread of its own from the
// game's start, so that the first frame waits for none of it; each gets ten minutes of game time.
// Their times and runs go to the game state once every flight has ended.
class AutopilotAuthors {
public:
    static constexpr int ticksAllowed = 10 * 60 * 60; // ten minutes at GameState::ticksPerSecond

    explicit AutopilotAuthors(const std::vector<Course>& courses);

    // Hands the flights to `game` once they have all ended, the first time it is asked then;
    // before, and after, it does nothing. `wait` waits for them first.
    void deliverTo(GameState& game, bool wait = false);

private:
    using Flights = std::vector<std::pair<std::size_t, std::optional<AuthorFlight>>>;

    std::future<Flights> flights; // invalid once delivered, or when no course needs the autopilot
};
