#pragma once

#include "render/resources/SparkBatch.h"

#include <memory>
#include <vector>

class ParticleEmitter;
class Pipeline;
struct TrailAim;

// The flyer's two spark trails, one to either side behind it. Each of the tick's player updates
// aims them; the render state spawns their sparks once per simulation tick and ages them by the
// real time. Both trails' sparks are drawn in one draw.
class Trails {
public:
    Trails(); // needs a current GL context
    ~Trails();

    // Places both sources behind the player, moving along its heading. An aim that restarts
    // places them without a path, so the jump to a new run's start spawns no sparks.
    void aim(const TrailAim& aim);

    // A new frame: the spawn count starts from zero.
    void startFrame();
    // One simulation tick: both trails spawn along their sources' paths.
    void spawn();
    void age(float milliseconds);
    void draw(const Pipeline& pipeline) const;

    // Sparks spawned this frame over both trails.
    int particleCount() const { return particleCount_; }
    // The left trail first, then the right.
    const std::vector<std::unique_ptr<ParticleEmitter>>& particleEmitters() const { return particleEmitters_; }

private:
    std::vector<std::unique_ptr<ParticleEmitter>> particleEmitters_;
    SparkBatch sparks;
    int particleCount_ = 0;
};
