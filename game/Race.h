#pragma once

#include "game/RunRecording.h"
#include "messaging/Transform.h"

#include <cstdint>
#include <optional>

// The rules of a run against the clock: which ring is the target, the run's time in ticks, the
// best time, and, with the ghost on, the recording of the run being flown and of the best run,
// which the ghost replays. It knows no clock: time is the number of ticks run.
class Race {
public:
    // ticksPerSecond turns ticks into seconds; without the ghost no run is recorded and no split
    // is ever given.
    Race(int ringCount, int ticksPerSecond, bool ghostEnabled);

    // A new run from the start line: ring 0 is the target and the clock is at 0.
    void restart(const Transform& startLine);
    // One tick of the run, the flyer where it is after the tick.
    void tick(const Transform& flyer);

    // The target ring was flown through: its time is recorded, and once a best run exists the
    // split at that ring is returned (this run minus the best run, seconds).
    std::optional<float> passTarget();
    bool isLastTarget() const { return targetRing_ + 1 == ringCount; }
    void advanceTarget() { targetRing_ += 1; }
    // The last ring was flown through: the run's time becomes the best time if it is the first or
    // faster, and its recording becomes the best run unless it was too long to keep. Returns
    // whether it was a new best.
    bool finish();

    int targetRing() const { return targetRing_; }
    std::int64_t runTicks() const { return runTicks_; }
    float runTime() const; // seconds
    float bestTime() const { return bestTime_; }
    bool isGhostEnabled() const { return ghostEnabled; }
    const RunRecording& recording() const { return recording_; }
    // The recording the ghost replays; holdsRun() is false while there is none.
    const RunRecording& bestRun() const { return bestRun_; }
    // Where the ghost flies now: the best run at the tick this run has reached, or its end once
    // that run is over. None without a best run.
    std::optional<Transform> ghostPlace() const;

private:
    int ringCount;
    int ticksPerSecond;
    bool ghostEnabled;
    int targetRing_ = 0;        // index into the course
    std::int64_t runTicks_ = 0; // ticks since the start of the run
    float bestTime_ = 0.0f;     // seconds; 0 until a run is completed
    RunRecording recording_;    // the run being flown
    RunRecording bestRun_;      // the fastest completed run that could be recorded
};
