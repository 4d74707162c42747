#pragma once

#include "game/RunRecording.h"
#include "messaging/Transform.h"

#include <array>
#include <cstdint>
#include <optional>

// A recorded run played back at a chosen speed, one game tick at a time: where the flyer (and the
// ghost it raced) is at the playback's place, which lies between recorded ticks at any speed but
// 1, 2 and 4. Playing runs from tick 0 to the run's last tick and holds there; scrubbing moves at
// scrubSpeed whatever the speed, and stops at either end.
class Replay {
public:
    // The speeds, slowest first; play starts at 1.
    static constexpr std::array<double, 5> speeds{0.25, 0.5, 1.0, 2.0, 4.0};
    static constexpr double scrubSpeed = 4.0;

    // `run` holds a run (holdsRun()); `ghost` may hold none.
    Replay(RunRecording run, RunRecording ghost);

    // One game tick: the place moves by the speed, or by the scrub while one is held (-1 back,
    // +1 forward, 0 none), unless paused. A scrub moves a paused replay too.
    void tick(int scrub = 0);
    void faster();
    void slower();
    void setPaused(bool isPaused) { paused = isPaused; }

    double speed() const { return speeds[speedIndex]; }
    bool isPaused() const { return paused; }
    // Recorded ticks since the start, between 0 and lastTick().
    double place() const { return place_; }
    std::int64_t lastTick() const { return run.tickCount(); }
    bool isAtEnd() const { return place_ >= static_cast<double>(lastTick()); }

    // The flyer at the place, between the recorded ticks around it.
    Transform flyer() const { return placeIn(run); }
    // The ghost at the same tick, none without one.
    std::optional<Transform> ghost() const;

private:
    Transform placeIn(const RunRecording& recording) const;

    RunRecording run;
    RunRecording ghostRun;
    double place_ = 0.0;
    std::size_t speedIndex = 2; // 1
    bool paused = false;
};
