/*
 * Keeps a running schedule of frame starts in nanoseconds.
 */
#include "app/FramePacer.h"

#include <cmath>

FramePacer::FramePacer(float frameTimeMs) : periodNs{std::llround(static_cast<double>(frameTimeMs) * 1e6)} {}

void FramePacer::start(std::int64_t nowNs)
{
    frameStartNs = nowNs;
}

std::int64_t FramePacer::nextFrameStart(std::int64_t nowNs)
{
    frameStartNs += periodNs;
    // With a 16 ms period, being 10 ms late keeps the schedule, while 20 ms late restarts it.
    if (nowNs - frameStartNs > periodNs)
        frameStartNs = nowNs;
    return frameStartNs;
}
