#include "render/RenderScaleController.h"

#include <algorithm>
#include <cmath>

static_assert(RenderScaleController::earlyShare * RenderScaleController::stepUp * RenderScaleController::stepUp <
                  RenderScaleController::lateShare,
              "a step up from an early frame must not make the next frames late");

RenderScaleController::RenderScaleController(float frameMs) : frameTimeMs{frameMs} {}

float RenderScaleController::update(float workMs, float drawnScale)
{
    if (drawnScale != current)
        return current;
    if (workMs > lateShare * frameTimeMs) {
        earlyCount = 0;
        leastLateMs = lateCount == 0 ? workMs : std::min(leastLateMs, workMs);
        if (++lateCount >= lateFrames)
            stepDown();
    } else if (workMs < earlyShare * frameTimeMs) {
        lateCount = 0;
        if (++earlyCount >= earlyFrames) {
            current = std::min(maxScale, current * stepUp);
            earlyCount = 0;
        }
    } else {
        lateCount = 0;
        earlyCount = 0;
    }
    return current;
}

// Cost ~ scale^2: the scale at which the cheapest late frame would have taken aimShare of the
// frame time.
void RenderScaleController::stepDown()
{
    const float factor = std::sqrt(aimShare * frameTimeMs / leastLateMs);
    current = std::clamp(current * factor, minScale, maxScale);
    lateCount = 0;
}
