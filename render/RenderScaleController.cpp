#include "render/RenderScaleController.h"

#include <algorithm>
#include <cmath>

// A tenth of noise on frames at the climb mark must not make them late, and frames under the
// early mark stay under the climb mark after a step up even if all of their cost scaled.
static_assert(RenderScaleController::climbShare * 1.1f < RenderScaleController::lateShare);
static_assert(RenderScaleController::earlyShare * RenderScaleController::stepUp * RenderScaleController::stepUp <
              RenderScaleController::climbShare);
// Frames resting at the aim or the climb mark are clear of the other marks by more than the
// noise on an average of earlyFrames of them.
static_assert(RenderScaleController::earlyShare < 0.9f * RenderScaleController::aimShare);
static_assert(RenderScaleController::aimShare < RenderScaleController::climbShare);
static_assert(RenderScaleController::climbShare * 1.04f < RenderScaleController::nearLateShare &&
              RenderScaleController::nearLateShare < RenderScaleController::lateShare);

RenderScaleController::RenderScaleController(float frameMs) : frameTimeMs{frameMs} {}

float RenderScaleController::update(float workMs, float drawnScale)
{
    if (drawnScale != current)
        return current;
    sinceMoveSumMs += workMs;
    ++sinceMoveCount;
    if (workMs > lateShare * frameTimeMs) {
        countLate(workMs);
    } else {
        lateCount = 0;
        if (current < maxScale) {
            countEarly(workMs);
            countSteady(workMs);
        }
    }
    if (sinceMoveCount == fitFrames)
        settle();
    return current;
}

// Down at once to where the cheapest of the late frames would have cost aimShare. If the scale
// was chosen by a step up only a few frames ago, those frames are the first measure of it: the
// step is learnt from before the drop, and no climb goes back to it for this load.
void RenderScaleController::countLate(float workMs)
{
    earlyCount = 0;
    leastLateMs = lateCount == 0 ? workMs : std::min(leastLateMs, workMs);
    lateSumMs = lateCount == 0 ? workMs : lateSumMs + workMs;
    if (++lateCount < lateFrames)
        return;
    if (climbed) {
        ceilingScale = current;
        ceilingBaseScale = previousScale;
        ceilingBaseMs = previousMs;
    }
    learn();
    dropped = moveTo(scaleCosting(leastLateMs, aimShare * frameTimeMs), lateSumMs, lateFrames);
    firstRunAfterDrop = dropped;
}

// A run of earlyFrames frames in a row under the climb mark starts a climb if their average is
// under the early mark, or under the aim by 3 % in the first run after a drop (which landed
// too low: so it does not rest near the early mark, where the noise would move it later). A
// climb under way takes its next step at the end of each run and ends at a frame over the mark.
void RenderScaleController::countEarly(float workMs)
{
    if (workMs > climbShare * frameTimeMs) {
        earlyCount = 0;
        climbing = false;
        firstRunAfterDrop = false;
        return;
    }
    earlySumMs = earlyCount == 0 ? workMs : earlySumMs + workMs;
    if (++earlyCount < earlyFrames)
        return;
    earlyCount = 0;
    const float averageMs = earlySumMs / static_cast<float>(earlyFrames);
    const bool early = averageMs < earlyShare * frameTimeMs;
    const bool landedLow = firstRunAfterDrop && averageMs < 0.97f * aimShare * frameTimeMs;
    firstRunAfterDrop = false;
    if (ceilingScale > 0.0f && predictMs(averageMs, ceilingBaseScale) < 0.9f * ceilingBaseMs)
        ceilingScale = 0.0f; // the load got a tenth lighter than when the ceiling was found
    if (early || landedLow || climbing)
        climbToward(averageMs, earlySumMs);
}

// Every earlyFrames frames that were not late: if their average is over the near-late mark, a
// tenth of noise from late, down to where it would cost climbShare before the noise makes them
// late.
void RenderScaleController::countSteady(float workMs)
{
    steadySumMs = steadyCount == 0 ? workMs : steadySumMs + workMs;
    if (++steadyCount < earlyFrames)
        return;
    steadyCount = 0;
    const float averageMs = steadySumMs / static_cast<float>(earlyFrames);
    if (averageMs > nearLateShare * frameTimeMs)
        moveTo(scaleCosting(averageMs, climbShare * frameTimeMs), steadySumMs, earlyFrames);
}

// The first fitFrames frames at a new scale teach the fixed part. After a drop, which went by a
// few frames, they also say where it landed: over the aim by more than 3 %, one more move
// brings it there, so that it does not rest near the near-late mark.
void RenderScaleController::settle()
{
    learn();
    climbed = false;
    if (!dropped)
        return;
    dropped = false;
    const float averageMs = sinceMoveSumMs / static_cast<float>(sinceMoveCount);
    const float aimMs = aimShare * frameTimeMs;
    if (averageMs > 1.03f * aimMs)
        moveTo(scaleCosting(averageMs, aimMs), sinceMoveSumMs, sinceMoveCount);
}

// One step of a climb, by stepUp at most, toward where frames costing `averageMs` would cost
// climbShare; the climb goes on while the steps fall short of it and of a ceiling.
void RenderScaleController::climbToward(float averageMs, float sumMs)
{
    const float goal = std::min(maxScale, scaleCosting(averageMs, climbShare * frameTimeMs));
    const float step = std::min(goal, current * stepUp);
    climbing = climbTo(step, sumMs) && current < goal;
}

// Up, but under a ceiling at most halfway to it: a load the line does not describe (a cliff in
// the cost) narrows in on the highest scale that keeps up instead of climbing into it again.
// True if it went all the way to `newScale`.
bool RenderScaleController::climbTo(float newScale, float sumMs)
{
    const bool underCeiling = ceilingScale > current && newScale > 0.5f * (current + ceilingScale);
    if (underCeiling)
        newScale = 0.5f * (current + ceilingScale);
    if (newScale < minStepUp * current)
        return false;
    climbed = moveTo(newScale, sumMs, earlyFrames);
    return !underCeiling;
}

// `sumMs` over `frames` is what the current scale costs as the move sees it: with the first
// frames at the new scale it will give the fixed part.
bool RenderScaleController::moveTo(float newScale, float sumMs, int frames)
{
    lateCount = 0;
    earlyCount = 0;
    steadyCount = 0;
    dropped = false;
    firstRunAfterDrop = false;
    climbed = false;
    climbing = false;
    newScale = std::clamp(newScale, minScale, maxScale);
    if (newScale == current)
        return false;
    previousScale = current;
    previousMs = sumMs / static_cast<float>(frames);
    previousCount = frames;
    current = newScale;
    sinceMoveSumMs = 0.0f;
    sinceMoveCount = 0;
    return true;
}

// The line through the measure before the last move and the frames since gives a fixed part;
// it joins the fixed part known so far weighed by how sure each is: two scales far apart and
// many frames say more than two close ones and a few frames, whose line is mostly noise. What
// was known before counts half at each new line, so a changed scene is followed. A higher scale
// that did not cost more means the load changed in between: nothing to learn.
void RenderScaleController::learn()
{
    if (previousScale == 0.0f || sinceMoveCount == 0)
        return;
    const float x0 = previousScale * previousScale;
    const float x1 = current * current;
    const float t0 = previousMs;
    const float t1 = sinceMoveSumMs / static_cast<float>(sinceMoveCount);
    previousScale = 0.0f;
    const float scaledMs = (t1 - t0) / (x1 - x0);
    if (scaledMs <= 0.0f)
        return;
    const float lineFixedMs = std::clamp(t0 - scaledMs * x0, 0.0f, maxFixedShare * std::min(t0, t1));
    const float sureness = (x1 - x0) * (x1 - x0) /
        (x1 * x1 / static_cast<float>(previousCount) + x0 * x0 / static_cast<float>(sinceMoveCount));
    const float before = 0.5f * fixedSureness;
    fixed = (fixed * before + lineFixedMs * sureness) / (before + sureness);
    fixedSureness = before + sureness;
}

// What a frame measured at `measuredMs` at the current scale would cost at `toScale`.
float RenderScaleController::predictMs(float measuredMs, float toScale) const
{
    const float fixedPart = std::min(fixed, maxFixedShare * measuredMs);
    return fixedPart + (measuredMs - fixedPart) * (toScale * toScale) / (current * current);
}

// The scale at which a frame measured at `measuredMs` at the current scale would cost `goalMs`.
float RenderScaleController::scaleCosting(float measuredMs, float goalMs) const
{
    const float fixedPart = std::min(fixed, maxFixedShare * measuredMs);
    if (goalMs <= fixedPart)
        return minScale;
    if (measuredMs <= fixedPart)
        return maxScale;
    return current * std::sqrt((goalMs - fixedPart) / (measuredMs - fixedPart));
}
