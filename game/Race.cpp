#include "game/Race.h"

#include "game/Medals.h"

#include <algorithm>
#include <utility>

Race::Race(int rings, int ticksEachSecond, bool ghostOn, std::optional<float> authorTime, RunRecording authorRun)
    : ringCount{rings}, ticksPerSecond{ticksEachSecond}, ghostEnabled{ghostOn}, authorTime_{authorTime},
      authorRun_{std::move(authorRun)}
{
}

void Race::takeAutopilotAuthor(float seconds, RunRecording run)
{
    authorTime_ = seconds;
    authorRun_ = std::move(run);
    autopilotAuthor = true;
}

void Race::restart(const Transform& startLine)
{
    keepEndedRun();
    targetRing_ = 0;
    runTicks_ = 0;
    finished_.reset();
    recording_.start(startLine);
    racedGhost_ = ghostEnabled ? ghostRun() : RunRecording{};
}

void Race::dropRun()
{
    recording_ = RunRecording{};
    racedGhost_ = RunRecording{};
    finished_.reset();
    targetRing_ = 0;
    runTicks_ = 0;
}

// A run that was flown (a tick or more) and recorded whole becomes the last run; one ended on the
// start line leaves the last run as it was.
void Race::keepEndedRun()
{
    if (!recording_.holdsRun() || recording_.tickCount() == 0)
        return;
    lastRun_ = std::move(recording_);
    lastGhost_ = std::move(racedGhost_);
    lastEnd_ = RunEnd{finished_.has_value(), runTime(), targetRing_, finished_.value_or(RunResult{})};
    recording_ = RunRecording{};
    racedGhost_ = RunRecording{};
}

void Race::tick(const Transform& flyer)
{
    runTicks_ += 1;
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
    const float now = runTime();
    recording_.recordRing(now);
    if (!ghostEnabled)
        return std::nullopt;
    const std::vector<float>& bestRings = ghostRun().ringTimes();
    if (static_cast<std::size_t>(targetRing_) >= bestRings.size())
        return std::nullopt;
    return now - bestRings[static_cast<std::size_t>(targetRing_)];
}

RunResult Race::finish()
{
    const float elapsed = runTime();
    RunResult result{elapsed, bestTime_ == 0.0f || elapsed < bestTime_};
    if (authorTime_) {
        result.medal = medals::wonBy(elapsed, *authorTime_);
        result.newMedal = result.medal > bestMedal_;
        bestMedal_ = std::max(bestMedal_, result.medal);
    }
    finished_ = result;
    if (!result.newBest)
        return result;
    bestTime_ = elapsed;
    if (ghostEnabled && recording_.holdsRun())
        bestRun_ = recording_;
    return result;
}

// The author's run leads until the player's best beats the author's time.
bool Race::isAuthorGhost() const
{
    if (!authorRun_.holdsRun())
        return false;
    const float author = authorTime_.value_or(static_cast<float>(authorRun_.tickCount()) / ticksPerSecond);
    return !(bestRun_.holdsRun() && bestTime_ < author);
}

const RunRecording& Race::ghostRun() const
{
    return isAuthorGhost() ? authorRun_ : bestRun_;
}

Medal Race::nextMedal() const
{
    return authorTime_ ? medals::next(bestMedal_) : Medal::None;
}

std::optional<Transform> Race::ghostPlace() const
{
    if (!ghostEnabled || !ghostRun().holdsRun())
        return std::nullopt;
    return ghostRun().transformAt(runTicks_);
}
