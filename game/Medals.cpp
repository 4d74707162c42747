/*
 * Turns an author's time into the slowest time for each medal, finds the medal a run wins, and
 * steps from one medal to the next.
 */
#include "game/Medals.h"

#include <initializer_list>

namespace medals {

float timeFor(Medal medal, float authorSeconds)
{
    switch (medal) {
    case Medal::Author: return authorSeconds;
    case Medal::Gold: return authorSeconds * 1.05f;
    case Medal::Silver: return authorSeconds * 1.25f;
    case Medal::Bronze: return authorSeconds * 1.7f;
    case Medal::None: break;
    }
    return 0.0f;
}

Medal wonBy(float seconds, float authorSeconds)
{
    // Tried from the tightest limit to the loosest, so the first match is the best medal: with an
    // author's time of 20 s, a run of 22 s misses 20 and 21 and wins silver at 25.
    for (const Medal medal : {Medal::Author, Medal::Gold, Medal::Silver, Medal::Bronze})
        if (seconds <= timeFor(medal, authorSeconds))
            return medal;
    return Medal::None;
}

Medal next(Medal won)
{
    switch (won) {
    case Medal::None: return Medal::Bronze;
    case Medal::Bronze: return Medal::Silver;
    case Medal::Silver: return Medal::Gold;
    case Medal::Gold: return Medal::Author;
    case Medal::Author: break;
    }
    return Medal::None;
}

} // namespace medals
