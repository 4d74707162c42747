#pragma once

#include <cstdint>

// Turns the monotonic clock into fixed simulation ticks. Each drawn frame runs as many ticks as
// the real time since the previous frame holds, so the game runs at the same speed at any
// drawing rate; the time left over is carried to the next frame. The simulation stays up to one
// tick ahead of the clock, and the picture is drawn that far back between the last two ticks
// (blend). Works on clock readings, so it needs no real time.
class TickAccumulator {
public:
    // 0.25 s at 60 ticks a second: after a longer stall (a window drag, a debugger) the rest of
    // the time is dropped, so the game neither jumps nor rushes afterwards.
    static constexpr int maxTicksPerFrame = 15;

    explicit TickAccumulator(int tickRate);

    // The number of ticks the frame starting at `nowNs` runs, 0 to maxTicksPerFrame. The first
    // frame runs one tick, however long the start took.
    int advance(std::int64_t nowNs);

    // The next frame counts as the first again: one tick, however long ago the last frame was.
    // After a pause, so the paused time is not caught up.
    void restart();

    // The real time the last frame accounted for, in milliseconds (capped like the ticks).
    float frameTime() const;

    // Where the picture of the last frame lies between the tick before the newest (0) and the
    // newest (1); in (0, 1], exactly 1 when the ticks are level with the clock.
    float blend() const;

private:
    // Time is counted in nanoseconds x ticksPerSecond, so a tick is exactly 1e9 units and
    // ticks add up without rounding.
    static constexpr std::int64_t tickUnits = 1'000'000'000;

    std::int64_t elapsedSince(std::int64_t nowNs);

    std::int64_t ticksPerSecond;
    bool started = false;
    std::int64_t lastNs = 0;
    std::int64_t ahead = 0;      // game time minus real time: from -lagUnits up to a tick
    std::int64_t frameUnits = 0; // accounted to the last frame
};
