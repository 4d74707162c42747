#include "audio/EngineSound.h"

#include <algorithm>
#include <cmath>

EngineLevel EngineSound::targetFor(float speed, float topSpeed)
{
    const float share =
        topSpeed > 0.0f && std::isfinite(speed / topSpeed) ? std::clamp(speed / topSpeed, 0.0f, 1.0f) : 0.0f;
    // The ear hears loudness roughly by its logarithm: the square root makes the first half of the
    // speed range already clearly louder.
    return {idlePitch + (topPitch - idlePitch) * share, idleGain + (topGain - idleGain) * std::sqrt(share)};
}

void EngineSound::follow(float speed, float topSpeed)
{
    const EngineLevel target = targetFor(speed, topSpeed);
    level_.pitch += (target.pitch - level_.pitch) * followShare;
    level_.gain += (target.gain - level_.gain) * followShare;
}
