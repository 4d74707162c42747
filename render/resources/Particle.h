#pragma once

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

// One slot of an emitter's pool; free while life <= 0.
struct Particle {
    glm::vec3 position{0.0f}; // world, centre of the sprite
    glm::vec3 velocity{0.0f}; // world units per second; the particle moves against it
    glm::vec4 color{1.0f};    // RGBA for the shader, HDR: above 1 so the bloom picks it up
    float life = 0.0f;        // remaining seconds
};
