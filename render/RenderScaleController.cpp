#include "render/RenderScaleController.h"

#include <algorithm>
#include <cmath>

namespace {

using Controller = RenderScaleController;

// The spread of an average of runFrames frames that each carry a tenth of noise, as a share.
constexpr float averageNoise = 0.01f;

// A landing may be off the aim by landedSlack and the noise on the average that let it stay:
// a frame there with a tenth of noise is not late. So is a return after a hitch, to the scale of
// a run that cost no more than that.
static_assert(Controller::aimShare * (1.0f + Controller::landedSlack + averageNoise) * 1.1f < Controller::lateShare);
// The first run after a move does not move it again for noise alone, nor do later runs, by far.
static_assert(Controller::landedSlack >= 2.0f * averageNoise);
static_assert(Controller::restSlack >= 5.0f * averageNoise);
// Runs moving down for a heavier load do so before the frames are late on average.
static_assert(Controller::aimShare * (1.0f + Controller::restSlack) < Controller::lateShare);
// A step up from a settled scale is not late, even if all of the frame scales.
static_assert(Controller::aimShare * (1.0f - Controller::restSlack) * Controller::stepUp * Controller::stepUp <
              Controller::lateShare);

} // namespace

RenderScaleController::RenderScaleController(float frameMs) : frameTimeMs{frameMs} {}

float RenderScaleController::update(float workMs, float drawnScale)
{
    if (drawnScale != current)
        return current;
    fit(workMs);
    if (!dropIfLate(workMs))
        countRun(workMs);
    return current;
}

// Adds the frame to the decayed sums and keeps the line through them if the frames span enough
// scale and the line makes sense: some cost that scales and a fixed part not below 0 (a little
// under it is 0 and noise).
void RenderScaleController::fit(float workMs)
{
    const double x = static_cast<double>(current) * current;
    weight = weight * fitDecay + 1.0;
    sumX = sumX * fitDecay + x;
    sumY = sumY * fitDecay + workMs;
    sumXX = sumXX * fitDecay + x * x;
    sumXY = sumXY * fitDecay + x * workMs;
    const double meanX = sumX / weight;
    const double meanY = sumY / weight;
    const double spread = sumXX / weight - meanX * meanX;
    if (spread < minSpread * meanX * meanX)
        return;
    const double slope = (sumXY / weight - meanX * meanY) / spread;
    const double intercept = meanY - slope * meanX;
    if (slope <= 0.0 || intercept < -0.05 * meanY)
        return;
    fixed = static_cast<float>(std::max(intercept, 0.0));
}

// True if the frame is the last of lateFrames late ones in a row, and the scale dropped.
bool RenderScaleController::dropIfLate(float workMs)
{
    const float lateMs = lateShare * frameTimeMs;
    if (workMs <= lateMs) {
        lateCount = 0;
        return false;
    }
    leastLateMs = lateCount == 0 ? workMs : std::min(leastLateMs, workMs);
    lateSumMs = lateCount == 0 ? workMs : lateSumMs + workMs;
    if (++lateCount < lateFrames)
        return false;
    // A step up found late counts as late and no more: a hitch in its first frames must not
    // leave a ceiling that a lighter load could never lift.
    if (steppedUp())
        setCeiling(lateMs);
    restartFit(lateSumMs, lateFrames);
    moveTo(scaleCosting(leastLateMs, aimShare * frameTimeMs));
    return true;
}

// A late frame counts in a run as just late: a hitch weighs no more than that, and frames that
// are often late but not lateFrames in a row still move it down. At full scale a run only
// measures the load there.
void RenderScaleController::countRun(float workMs)
{
    runSumMs += std::min(workMs, lateShare * frameTimeMs);
    if (++runCount < runFrames)
        return;
    const float averageMs = runSumMs / static_cast<float>(runFrames);
    const float runScale = current;
    const bool moved = current < maxScale && (returnAfterHitch(averageMs) || moveAfterRun(averageMs));
    lastRunScale = runScale;
    lastRunMs = averageMs;
    if (moved)
        return;
    runCount = 0;
    runSumMs = 0.0f;
    landed = true;
}

// The first run after a move down from a scale whose last run fitted the aim: if its frames cost
// what that run foretells here, nearer that than the aim the move was for, the load is the one
// that run measured and the frames that moved it were a hitch (or a step too far): back to that
// scale. The frames before are left out of the line.
bool RenderScaleController::returnAfterHitch(float averageMs)
{
    const float aimMs = aimShare * frameTimeMs;
    if (landed || lastRunScale <= current || lastRunMs <= 0.0f || lastRunMs > (1.0f + landedSlack) * aimMs)
        return false;
    if (ceilingScale > 0.0f && lastRunScale >= ceilingScale)
        return false;
    if (averageMs > 0.5f * (costAt(lastRunMs, lastRunScale, current) + aimMs))
        return false;
    restartFit(runSumMs, runFrames);
    moveTo(lastRunScale);
    return true;
}

// True if the run moved it: off the aim by more than landedSlack of it in the first run after a
// move, or restSlack later, to where it would cost aimShare, up by at most stepUp and not into
// a ceiling. A step up found over the aim leaves one.
bool RenderScaleController::moveAfterRun(float averageMs)
{
    const float aimMs = aimShare * frameTimeMs;
    const float slackMs = (landed ? restSlack : landedSlack) * aimMs;
    if (std::abs(averageMs - aimMs) <= slackMs)
        return false;
    float target = scaleCosting(averageMs, aimMs);
    if (averageMs > aimMs && steppedUp())
        setCeiling(averageMs);
    if (averageMs < aimMs) {
        target = std::min({target, stepUp * current, climbLimit(averageMs)});
        if (target <= current)
            return false;
    }
    if (landed)
        restartFit(runSumMs, runFrames);
    moveTo(target);
    return true;
}

// The highest scale a climb may reach. Under a ceiling it stays a step under it, below where the
// step that found it came from, until the frames here foretell that even with the extra found
// there a frame at the ceiling would cost no more than the aim: then the load is lighter, and
// the ceiling is forgotten.
float RenderScaleController::climbLimit(float averageMs)
{
    if (ceilingScale <= 0.0f)
        return maxScale;
    if (costAt(averageMs, current, ceilingScale) + ceilingExtraMs <= aimShare * frameTimeMs) {
        ceilingScale = 0.0f;
        return maxScale;
    }
    return ceilingScale / stepUp;
}

// True if the current scale was reached by a move up from the last run's, and no run has kept it.
bool RenderScaleController::steppedUp() const
{
    return !landed && lastRunMs > 0.0f && lastRunScale < current;
}

// Frames at the current scale, a step up from the last run's, measured `measuredMs`: more than
// that run foretold by an extra the line does not describe.
void RenderScaleController::setCeiling(float measuredMs)
{
    ceilingScale = current;
    ceilingExtraMs = std::max(measuredMs - costAt(lastRunMs, lastRunScale, current), 0.0f);
}

// Late frames, or a run far off the aim once settled: the load is not the one the frames before
// saw. The line starts again from the `frames` frames that showed it, costing `sumMs` at the
// current scale, so that the frames before do not bend it.
void RenderScaleController::restartFit(float sumMs, int frames)
{
    const double x = static_cast<double>(current) * current;
    weight = frames;
    sumX = frames * x;
    sumY = sumMs;
    sumXX = frames * x * x;
    sumXY = x * sumMs;
}

void RenderScaleController::moveTo(float newScale)
{
    current = std::clamp(newScale, minScale, maxScale);
    lateCount = 0;
    runCount = 0;
    runSumMs = 0.0f;
    landed = false;
}

// What a frame measured at `measuredMs` at `fromScale` would cost at `toScale`: the part of it
// over the fixed part grows or shrinks with scale^2. Some of a frame always scales, however much
// the line says is fixed.
float RenderScaleController::costAt(float measuredMs, float fromScale, float toScale) const
{
    const float fixedPart = std::min(fixed, maxFixedShare * measuredMs);
    return fixedPart + (measuredMs - fixedPart) * (toScale * toScale) / (fromScale * fromScale);
}

// The scale at which a frame measured at `measuredMs` at the current scale would cost `goalMs`.
float RenderScaleController::scaleCosting(float measuredMs, float goalMs) const
{
    const float fixedPart = std::min(fixed, maxFixedShare * measuredMs);
    const float goalX = current * current * (goalMs - fixedPart) / (measuredMs - fixedPart);
    return goalX > 0.0f ? std::clamp(std::sqrt(goalX), minScale, maxScale) : minScale;
}
