#pragma once

#include "render/resources/Particle.h"

#include <glm/vec3.hpp>

#include <cstdint>
#include <vector>

// A trail of glowing sparks behind a moving source: a fixed pool of particles, spawned along the
// path the source travelled since the previous setSource. SparkBatch draws them.
class ParticleEmitter {
public:
    ParticleEmitter();

    // The current position becomes the previous one.
    void setSource(glm::vec3 position, glm::vec3 velocity, float lifeFactor);
    // Places the source without a path (a reset, not a flight): the next update spawns nothing
    // for the move.
    void resetSource(glm::vec3 position, glm::vec3 velocity, float lifeFactor);
    // Spawns along the source's path, ages every particle; returns the number spawned.
    std::uint32_t update(float frameTimeMs);
    // The two halves of update. The game spawns once per simulation tick, after each setSource,
    // so a frame of several ticks leaves sparks along all of their path; it ages once per drawn
    // frame by the frame's real time.
    std::uint32_t spawnAlongPath();
    void age(float frameTimeMs);
    // Starts one particle at the point, in a free slot or, with the pool full, in slot 0.
    void spawnParticle(glm::vec3 point);

    const std::vector<Particle>& particles() const { return particles_; }
    std::uint32_t lastUsedParticle() const { return lastUsedParticle_; }
    std::uint32_t maxParticles() const { return maxParticles_; }
    std::uint32_t spawnedCount() const { return spawnedCount_; }
    glm::vec3 position() const { return position_; }
    glm::vec3 previousPosition() const { return previousPosition_; }
    glm::vec3 velocity() const { return velocity_; }
    float lifeFactor() const { return lifeFactor_; }

private:
    static constexpr std::uint32_t poolSize = 512;

    std::uint32_t findFreeSlot() const;

    std::uint32_t lastUsedParticle_ = 0;
    std::vector<Particle> particles_;
    std::uint32_t maxParticles_ = poolSize;
    glm::vec3 position_{0.0f};
    glm::vec3 previousPosition_{0.0f};
    glm::vec3 velocity_{0.0f};
    float lifeFactor_ = 1.0f;        // a particle lives lifeFactor * 0.5 s
    std::uint32_t spawnedCount_ = 0; // by the last update
};
