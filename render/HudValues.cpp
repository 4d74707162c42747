#include "render/HudValues.h"

std::string HudValues::pausedLine() const
{
    return "Paused: press " + keys_.pauseKey + " to go on";
}

void HudValues::tick()
{
    if (splitTicksLeft > 0)
        --splitTicksLeft;
}

void HudValues::showSplit(float seconds)
{
    split = seconds;
    splitTicksLeft = splitTicks;
}

void HudValues::clearSplit()
{
    splitTicksLeft = 0;
}

void HudValues::setTargetRing(int ring, int count)
{
    ringCount = "Ring " + std::to_string(ring + 1) + "/" + std::to_string(count);
}

std::optional<float> HudValues::shownSplit() const
{
    return splitTicksLeft > 0 ? std::optional<float>{split} : std::nullopt;
}
