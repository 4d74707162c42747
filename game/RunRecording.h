#pragma once

#include "messaging/Transform.h"

#include <glm/mat3x3.hpp>
#include <glm/vec3.hpp>

#include <cstdint>
#include <vector>

// One run as the ghost replays it: the player's place at every tick since the run's start (tick 0
// is the start line) and the run time at each ring passed, in memory only. It holds at most
// maxTicks ticks after the start; a run that goes on longer drops what it has and records nothing
// more until the next start.
class RunRecording {
public:
    // Ten minutes of ticks (GameState::ticksPerSecond).
    static constexpr std::int64_t maxTicks = 36000;

    // Forgets everything and records the start line as tick 0.
    void start(const Transform& startLine);
    // The next tick's transform. Rotation and position are kept as given; the scale is not kept
    // (the flyer is never scaled).
    void recordTick(const Transform& transform);
    // The run time, seconds, at which the next ring was passed.
    void recordRing(float runTime);

    // The recording holds a run's start (and is not overflowed).
    bool holdsRun() const { return !ticks.empty(); }
    bool isOverflowed() const { return overflowed; }
    // Ticks recorded after the start line.
    std::int64_t tickCount() const { return static_cast<std::int64_t>(ticks.size()) - 1; }
    // The transform at `tick` since the start, scale 1; past the end the last one. Needs holdsRun().
    Transform transformAt(std::int64_t tick) const;
    const std::vector<float>& ringTimes() const { return rings; }

private:
    // The 3x3 part of a pure rotation: the fourth row and column of the game's rotations are
    // those of the identity. 48 bytes, 172,800 a minute.
    struct Tick {
        glm::vec3 position;
        glm::mat3 rotation;
    };

    void drop();

    std::vector<Tick> ticks;
    std::vector<float> rings;
    bool overflowed = false;
};
