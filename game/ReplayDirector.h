#pragma once

#include "game/Course.h"
#include "game/Replay.h"
#include "game/RunRecording.h"
#include "game/TracksideCameras.h"
#include "messaging/PlayerUpdate.h"
#include "messaging/ReplayKey.h"
#include "messaging/ReplayStatus.h"
#include "messaging/RunResult.h"
#include "messaging/Transform.h"

#include <glm/vec3.hpp>

#include <optional>
#include <vector>

// A run shown again, a game tick at a time: the replay's place moved by the player's keys, and
// what the game shows of it at each tick: the flyer and the ghost where they were, the chase or a
// trackside camera, the clock at the replay's time and each ring, split and finish as it came
// while the replay goes forward. Nothing of it reaches the course's race.
class ReplayDirector {
public:
    // A run as it was recorded, with the ghost it raced (may hold none) and, for a finished run,
    // how it ended; an abandoned run or the author's has none.
    struct Recorded {
        RunRecording run;
        RunRecording ghost;
        std::optional<RunResult> finish;
    };

    // The tick's picture and what happened in it.
    struct Shown {
        Transform flyer;
        std::optional<Transform> ghost;
        std::optional<Transform> camera; // none while the free camera flies: it is the game's
        PlayerUpdate player;
        float seconds = 0.0f;
        int target = 0;      // the ring approached, from 0; the ring count once the last is passed
        int firstPassed = 0; // the rings passed going forward in the tick: [firstPassed, target)
        bool cut = false;    // the camera is another one than the last tick's
    };

    ReplayDirector(const Course& course, Recorded recorded, float topSpeed);

    // A key of the replay; returns whether the status changed. The scrubs act in the next tick.
    bool press(ReplayKey key);
    // One game tick: the place moves, and the camera follows.
    Shown tick();
    // The picture at the place as it is, nothing passed: the replay's first.
    Shown now();

    ReplayStatus status() const;
    // The split at `ring` (this run minus the ghost there, seconds), if the ghost passed it.
    std::optional<float> splitAt(int ring) const;
    // The finish of the run at its last ring, for a finished run.
    const std::optional<RunResult>& finish() const { return recorded.finish; }
    const Replay& replay() const { return replay_; }

private:
    int targetAt(double place) const;
    void followWithChaseCamera(const Transform& flyer);
    PlayerUpdate playerAt(const Transform& flyer) const;

    Recorded recorded;
    Replay replay_;
    TracksideCameras trackside;
    std::vector<double> ringTicks; // the recorded tick of each ring passed
    int rings;
    float topSpeed;
    ReplayStatus::Camera camera = ReplayStatus::Camera::Chase;
    glm::dvec3 chaseAngles;      // the chase camera's, trailing the flyer's heading as in play
    int scrub = 0;               // this tick's: -1 back, +1 forward
    bool cameraSwitched = false; // since the last tick
};
