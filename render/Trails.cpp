#include "render/Trails.h"

#include "render/resources/ParticleEmitter.h"
#include "scene/TrailAim.h"

#include <glm/geometric.hpp>

#include <algorithm>

namespace {

constexpr float emitterBehind = 2.75f; // units behind the player
constexpr float emitterSide = 0.3f;    // units to either side along the pitch axis

// Particles live longest at moderate speed and briefly at top speed, so the trails keep a
// similar length: 0.4 at rest, 0.65 at a quarter of top speed, 0.2 from about two thirds on.
float particleLifeFactor(float speed, float topSpeed)
{
    const float k1 = std::min(1.0f, std::max(0.2f, 1.5f - 2.0f * speed / topSpeed));
    const float k2 = std::min(1.0f, std::max(0.0f, speed / topSpeed + 0.4f));
    return k1 * k2;
}

} // namespace

Trails::Trails()
{
    particleEmitters_.push_back(std::make_unique<ParticleEmitter>());
    particleEmitters_.push_back(std::make_unique<ParticleEmitter>());
}

Trails::~Trails() = default;

void Trails::aim(const TrailAim& aim)
{
    const PlayerUpdate& player = aim.player;
    const glm::vec3 base = player.position - emitterBehind * player.direction;
    const glm::vec3 velocity = player.direction * player.speed * 0.95f;
    const float lifeFactor = particleLifeFactor(glm::length(velocity), player.topSpeed);
    const auto place = aim.restart ? &ParticleEmitter::resetSource : &ParticleEmitter::setSource;
    (*particleEmitters_[0].*place)(base + emitterSide * player.side, velocity, lifeFactor);
    (*particleEmitters_[1].*place)(base - emitterSide * player.side, velocity, lifeFactor);
}

void Trails::startFrame()
{
    particleCount_ = 0;
}

void Trails::spawn()
{
    for (const auto& emitter : particleEmitters_)
        particleCount_ += static_cast<int>(emitter->spawnAlongPath());
}

void Trails::age(float milliseconds)
{
    for (const auto& emitter : particleEmitters_)
        emitter->age(milliseconds);
}

void Trails::draw(const Pipeline& pipeline) const
{
    sparks.draw(pipeline, {particleEmitters_[0].get(), particleEmitters_[1].get()});
}
