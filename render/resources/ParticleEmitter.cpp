#include "render/resources/ParticleEmitter.h"

#include <glm/geometric.hpp>

#include <cmath>
#include <cstdlib>

namespace {

// Spacing of the sparks along the source's path, in world units.
constexpr float spawnSpacing = 0.09375f;
const glm::vec4 sparkColor{2.0f, 246.0f / 255.0f, 0.0f, 2.0f};

// -5.0 .. 4.9 in steps of 0.1 from the unseeded generator, so every run draws the same sparks.
float randomComponent()
{
    return static_cast<float>((std::rand() % 100) - 50) / 10.0f;
}

// Unit length; the rare all-zero draw falls back to straight up instead of dividing by zero.
glm::vec3 randomDirection()
{
    const float x = randomComponent();
    const float y = randomComponent();
    const float z = randomComponent();
    const glm::vec3 direction{x, y, z};
    const float length = glm::length(direction);
    return length > 0.0f ? direction / length : glm::vec3{0.0f, 1.0f, 0.0f};
}

} // namespace

ParticleEmitter::ParticleEmitter() : particles_(poolSize) {}

void ParticleEmitter::setSource(glm::vec3 position, glm::vec3 velocity, float lifeFactor)
{
    previousPosition_ = position_;
    position_ = position;
    velocity_ = velocity;
    lifeFactor_ = lifeFactor;
}

void ParticleEmitter::resetSource(glm::vec3 position, glm::vec3 velocity, float lifeFactor)
{
    setSource(position, velocity, lifeFactor);
    previousPosition_ = position;
}

std::uint32_t ParticleEmitter::update(float frameTimeMs)
{
    spawnAlongPath();
    age(frameTimeMs);
    return spawnedCount_;
}

std::uint32_t ParticleEmitter::spawnAlongPath()
{
    spawnedCount_ = 0;
    const glm::vec3 path = position_ - previousPosition_;
    const float distance = glm::length(path);
    // A source that is moving but has not been moved since the last setSource has no path to
    // fill: it spawns nothing rather than dividing by a zero length.
    if (glm::length(velocity_) > 0.0f && distance > 0.0f) {
        const int steps = static_cast<int>(std::ceil(distance / spawnSpacing));
        const glm::vec3 step = path / static_cast<float>(steps);
        // One more than the path holds: the last spark leads the source by one step.
        for (int k = 1; k <= steps + 1; ++k) {
            ++spawnedCount_;
            spawnParticle(previousPosition_ + static_cast<float>(k) * step);
        }
    }
    return spawnedCount_;
}

void ParticleEmitter::age(float frameTimeMs)
{
    const float dt = frameTimeMs / 1000.0f;
    for (Particle& particle : particles_) {
        particle.life -= dt;
        if (particle.life > 0.0f)
            particle.position -= particle.velocity * dt;
    }
}

std::uint32_t ParticleEmitter::findFreeSlot() const
{
    for (std::uint32_t i = lastUsedParticle_; i < maxParticles_; ++i)
        if (particles_[i].life <= 0.0f)
            return i;
    for (std::uint32_t i = 0; i < lastUsedParticle_; ++i)
        if (particles_[i].life <= 0.0f)
            return i;
    return 0;
}

void ParticleEmitter::spawnParticle(glm::vec3 point)
{
    const std::uint32_t slot = findFreeSlot();
    lastUsedParticle_ = slot;

    const glm::vec3 direction = randomDirection();
    Particle& particle = particles_[slot];
    particle.position = point;
    particle.color = sparkColor;
    particle.velocity = direction * (2.0f * glm::length(velocity_)) + velocity_;
    particle.life = lifeFactor_ * 0.5f;
}
