/*
 * Keeps a run's ticks and ring times until the tick limit is exceeded, after which both record
 * calls do nothing until start() clears the flag.
 */
#include "game/RunRecording.h"

#include "game/GameState.h"

#include <algorithm>

static_assert(RunRecording::maxTicks == 10 * 60 * GameState::ticksPerSecond, "ten minutes of ticks");

void RunRecording::start(const Transform& startLine)
{
    ticks.clear();
    rings.clear();
    overflowed = false;
    recordTick(startLine);
}

void RunRecording::recordTick(const Transform& transform)
{
    if (overflowed)
        return;
    // The start line is not counted, so the vector may reach 36,001 entries before the next tick
    // drops the run.
    if (tickCount() >= maxTicks) {
        drop();
        return;
    }
    ticks.push_back(Tick{transform.position, glm::mat3{transform.rotation}});
}

void RunRecording::recordRing(float runTime)
{
    if (!overflowed)
        rings.push_back(runTime);
}

Transform RunRecording::transformAt(std::int64_t tick) const
{
    const Tick& recorded = ticks[static_cast<std::size_t>(std::clamp<std::int64_t>(tick, 0, tickCount()))];
    return Transform{glm::mat4{recorded.rotation}, recorded.position, glm::vec3{1.0f}};
}

// Gives the memory back: a run too long to replay keeps nothing.
void RunRecording::drop()
{
    overflowed = true;
    // clear() would keep the capacity; the swapped temporary takes the storage and frees it.
    std::vector<Tick>{}.swap(ticks);
    std::vector<float>{}.swap(rings);
}
