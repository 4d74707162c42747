#include "render/RenderScaleController.h"

#include <algorithm>
#include <cmath>

namespace {

using Controller = RenderScaleController;

// The spread of an average of runFrames frames that each carry a tenth of noise, as a share.
constexpr float averageNoise = 0.01f;

// A landing may be off the aim by landedSlack and the noise on the average that let it stay:
// a frame there with a tenth of noise is not late.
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
    if (!dropIfLate(workMs) && current < maxScale)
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
    if (workMs <= lateShare * frameTimeMs) {
        lateCount = 0;
        return false;
    }
    leastLateMs = lateCount == 0 ? workMs : std::min(leastLateMs, workMs);
    lateSumMs = lateCount == 0 ? workMs : lateSumMs + workMs;
    if (++lateCount < lateFrames)
        return false;
    restartFit(lateSumMs, lateFrames);
    moveTo(scaleCosting(leastLateMs, aimShare * frameTimeMs));
    return true;
}

// A late frame counts in a run as just late: a hitch weighs no more than that, and frames that
// are often late but not lateFrames in a row still move it down.
void RenderScaleController::countRun(float workMs)
{
    runSumMs += std::min(workMs, lateShare * frameTimeMs);
    if (++runCount < runFrames)
        return;
    const float averageMs = runSumMs / static_cast<float>(runFrames);
    const float aimMs = aimShare * frameTimeMs;
    const float slackMs = (landed ? restSlack : landedSlack) * aimMs;
    if (std::abs(averageMs - aimMs) > slackMs) {
        if (landed)
            restartFit(runSumMs, runFrames);
        moveTo(std::min(scaleCosting(averageMs, aimMs), stepUp * current));
        return;
    }
    runCount = 0;
    runSumMs = 0.0f;
    landed = true;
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

// The scale at which a frame measured at `measuredMs` at the current scale would cost `goalMs`:
// the part of it over the fixed part grows or shrinks with scale^2. Some of a frame always
// scales, however much the line says is fixed.
float RenderScaleController::scaleCosting(float measuredMs, float goalMs) const
{
    const float fixedPart = std::min(fixed, maxFixedShare * measuredMs);
    const float goalX = current * current * (goalMs - fixedPart) / (measuredMs - fixedPart);
    return goalX > 0.0f ? std::clamp(std::sqrt(goalX), minScale, maxScale) : minScale;
}
