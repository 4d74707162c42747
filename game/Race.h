#pragma once

#include "game/RunRecording.h"
#include "messaging/Medal.h"
#include "messaging/RunResult.h"
#include "messaging/Transform.h"

#include <cstdint>
#include <optional>

// The rules of a run against the clock: which ring is the target, the run's time in ticks, the
// best time, the medals of a course with an author's time, the recording of the run being flown
// (for the replay, and the ghost) and, with the ghost on, the run the ghost replays: the author's
// until the player's best is faster, then the player's best. It knows no clock: time is the
// number of ticks run.
class Race {
public:
    // ticksPerSecond turns ticks into seconds; without the ghost there is no ghost to race and no
    // split is ever given. A course without an author's time gives no medals; without the author's run,
    // the ghost comes with the player's first finished run.
    Race(int ringCount, int ticksPerSecond, bool ghostEnabled, std::optional<float> authorTime = std::nullopt,
         RunRecording authorRun = {});

    // A new run from the start line: ring 0 is the target and the clock is at 0.
    void restart(const Transform& startLine);
    // The run being flown is given up and not kept as the last run (a replay takes its place).
    void dropRun();
    // One tick of the run, the flyer where it is after the tick.
    void tick(const Transform& flyer);

    // The target ring was flown through: its time is recorded, and once a best run exists the
    // split at that ring is returned (this run minus the best run, seconds).
    std::optional<float> passTarget();
    bool isLastTarget() const { return targetRing_ + 1 == ringCount; }
    void advanceTarget() { targetRing_ += 1; }
    // The last ring was flown through: the run's time becomes the best time if it is the first or
    // faster, and its recording becomes the best run unless it was too long to keep. Says the
    // time, whether it was a new best, and the medal it won.
    RunResult finish();

    int targetRing() const { return targetRing_; }
    std::int64_t runTicks() const { return runTicks_; }
    float runTime() const; // seconds
    float bestTime() const { return bestTime_; }
    bool isGhostEnabled() const { return ghostEnabled; }
    const RunRecording& recording() const { return recording_; }
    // The player's best run; holdsRun() is false while there is none.
    const RunRecording& bestRun() const { return bestRun_; }
    // The run the ghost replays and the splits compare with: the author's until the player's best
    // is faster. holdsRun() is false while there is none.
    const RunRecording& ghostRun() const;
    bool isAuthorGhost() const;
    const std::optional<float>& authorTime() const { return authorTime_; }
    // The author's run as the course brought it; holdsRun() is false without one.
    const RunRecording& authorRun() const { return authorRun_; }
    // The autopilot flew a course without an author's time: its time and run are the author's
    // from now on, medals and ghost with them.
    void takeAutopilotAuthor(float seconds, RunRecording run);
    bool isAutopilotAuthor() const { return autopilotAuthor; }
    Medal bestMedal() const { return bestMedal_; }
    // The next medal to reach and its time; Medal::None without an author's time or once the
    // author's medal is won.
    Medal nextMedal() const;
    // Where the ghost flies now: the best run at the tick this run has reached, or its end once
    // that run is over. None without a best run.
    std::optional<Transform> ghostPlace() const;

    // How the last run that ended on this course ended: finished in its time, or abandoned (reset,
    // or the course left) with `ring` (from 0) as its target.
    struct RunEnd {
        bool finished = false;
        float seconds = 0.0f;
        int ring = 0;
        RunResult result = {}; // a finished run's
    };
    // The last run that ended, as recorded, with the ghost it raced (none if it raced none) and how
    // it ended; holdsRun() is false before a run of at least one tick has ended. A run ends when
    // the next one starts: at a restart after a finish, a reset, or coming back to the course.
    const RunRecording& lastRun() const { return lastRun_; }
    const RunRecording& lastRunGhost() const { return lastGhost_; }
    const RunEnd& lastRunEnd() const { return lastEnd_; }

private:
    void keepEndedRun();

    int ringCount;
    int ticksPerSecond;
    bool ghostEnabled;
    int targetRing_ = 0;                // index into the course
    std::int64_t runTicks_ = 0;         // ticks since the start of the run
    float bestTime_ = 0.0f;             // seconds; 0 until a run is completed
    RunRecording recording_;            // the run being flown
    RunRecording racedGhost_;           // the ghost the run being flown races
    std::optional<RunResult> finished_; // the run being flown has finished, with this result
    RunRecording lastRun_;
    RunRecording lastGhost_;
    RunEnd lastEnd_;
    RunRecording bestRun_; // the fastest completed run that could be recorded
    std::optional<float> authorTime_;
    RunRecording authorRun_;
    bool autopilotAuthor = false;
    Medal bestMedal_ = Medal::None;
};
