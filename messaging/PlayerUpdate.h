#pragma once

#include <glm/vec3.hpp>

// The flyer as the renderer's trails follow it, one copy per simulation tick.
struct PlayerUpdate {
    glm::vec3 position{0.0f};
    glm::vec3 direction{0.0f, 0.0f, 1.0f}; // of flight, unit
    glm::vec3 side{-1.0f, 0.0f, 0.0f};     // the flyer's right, unit: the axis it pitches about
    float speed = 0.0f;                    // units per tick
    float topSpeed = 1.0f;
};
