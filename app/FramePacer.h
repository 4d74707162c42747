#pragma once

#include <cstdint>

// Holds the frame loop to a fixed rate: every frame starts one period after the previous
// frame's start. After a stall of more than a whole frame the schedule restarts from now
// instead of rushing frames to catch up. Works on clock readings, so it needs no real time.
class FramePacer {
public:
    explicit FramePacer(float frameTimeMs);

    void start(std::int64_t nowNs);

    // When the next frame should begin, given the clock reading after this frame's work.
    // The caller sleeps until then (no sleep if it has already passed).
    std::int64_t nextFrameStart(std::int64_t nowNs);

private:
    std::int64_t periodNs;
    std::int64_t frameStartNs = 0;
};
