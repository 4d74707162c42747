#pragma once

#include <memory>
#include <vector>

class ParticleEmitter;
class Pipeline;
struct PlayerUpdateData;

// The flyer's two spark trails, one to either side behind it. Each player update aims them; the
// render state spawns their sparks once per simulation tick and ages them by the real time.
class Trails {
public:
    Trails(); // needs a current GL context
    ~Trails();

    // Places both sources behind the player, moving along its heading. After restart() the
    // sources are placed without a path, so a reset's jump spawns no sparks.
    void aim(const PlayerUpdateData& player);
    void restart();

    // A new frame: the spawn count starts from zero.
    void startFrame();
    // One simulation tick: both trails spawn along their sources' paths.
    void spawn();
    void age(float milliseconds);
    void draw(const Pipeline& pipeline) const;

    // Sparks spawned this frame over both trails.
    int particleCount() const { return particleCount_; }
    // The left trail first, then the right.
    const std::vector<std::shared_ptr<ParticleEmitter>>& particleEmitters() const { return particleEmitters_; }

private:
    std::vector<std::shared_ptr<ParticleEmitter>> particleEmitters_;
    int particleCount_ = 0;
    bool restartNext = true;
};
