#include "app/TickAccumulator.h"

#include <algorithm>
#include <utility>

namespace {

// How far the game may fall behind the clock before a tick is due. A frame paced at the tick
// rate arrives a few hundredths of a millisecond early or late (the sleep wakes when it can);
// without this slack such frames would alternate between 0 and 2 ticks instead of one tick
// each, showing the newest. 2 % of a tick is 0.33 ms at 60 ticks a second. Nothing is
// rounded away: the lag is carried like any leftover time.
constexpr std::int64_t lagUnits = 20'000'000;

} // namespace

TickAccumulator::TickAccumulator(int tickRate) : ticksPerSecond{tickRate} {}

int TickAccumulator::advance(std::int64_t nowNs)
{
    frameUnits = elapsedSince(nowNs);
    ahead -= frameUnits;
    int ticks = 0;
    while (ahead < -lagUnits) {
        ahead += tickUnits;
        ++ticks;
    }
    return ticks;
}

void TickAccumulator::restart()
{
    started = false;
    ahead = 0;
}

// The time since the previous frame, capped at maxTicksPerFrame ticks; one tick for the first.
std::int64_t TickAccumulator::elapsedSince(std::int64_t nowNs)
{
    const std::int64_t previousNs = std::exchange(lastNs, nowNs);
    if (!started) {
        started = true;
        return tickUnits;
    }
    // A second is beyond the cap at any tick rate worth running; clamping first keeps the
    // product in range whatever the reading.
    const std::int64_t elapsedNs = std::clamp(nowNs - previousNs, std::int64_t{0}, std::int64_t{1'000'000'000});
    return std::min(elapsedNs * ticksPerSecond, maxTicksPerFrame * tickUnits);
}

float TickAccumulator::frameTime() const
{
    return static_cast<float>(static_cast<double>(frameUnits) / static_cast<double>(ticksPerSecond) / 1e6);
}

float TickAccumulator::blend() const
{
    if (ahead <= 0)
        return 1.0f;
    return static_cast<float>(tickUnits - ahead) / static_cast<float>(tickUnits);
}
