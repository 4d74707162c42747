#include "game/Race.h"

#include <utility>

Race::Race(int rings, int ticksEachSecond, bool ghostOn)
    : ringCount{rings}, ticksPerSecond{ticksEachSecond}, ghostEnabled{ghostOn}
{
}

void Race::restart(const Transform& startLine)
{
    targetRing_ = 0;
    runTicks_ = 0;
    if (ghostEnabled)
        recording_.start(startLine);
}

void Race::tick(const Transform& flyer)
{
    runTicks_ += 1;
    if (ghostEnabled)
        recording_.recordTick(flyer);
}

// Game time, not the wall clock: a slow machine runs fewer ticks per second but records the
// same time for the same flight. A run that ends in its n-th tick took n ticks.
float Race::runTime() const
{
    return static_cast<float>(runTicks_) / static_cast<float>(ticksPerSecond);
}

std::optional<float> Race::passTarget()
{
    if (!ghostEnabled)
        return std::nullopt;
    const float now = runTime();
    recording_.recordRing(now);
    const std::vector<float>& bestRings = bestRun_.ringTimes();
    if (static_cast<std::size_t>(targetRing_) >= bestRings.size())
        return std::nullopt;
    return now - bestRings[static_cast<std::size_t>(targetRing_)];
}

bool Race::finish()
{
    const float elapsed = runTime();
    const bool newBest = bestTime_ == 0.0f || elapsed < bestTime_;
    if (!newBest)
        return false;
    bestTime_ = elapsed;
    // Any other run's recording is dropped at the next start.
    if (recording_.holdsRun())
        bestRun_ = std::move(recording_);
    return true;
}

std::optional<Transform> Race::ghostPlace() const
{
    if (!ghostEnabled || !bestRun_.holdsRun())
        return std::nullopt;
    return bestRun_.transformAt(runTicks_);
}
