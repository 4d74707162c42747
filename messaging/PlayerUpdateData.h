#pragma once

#include <glm/vec3.hpp>

// The flyer as the renderer's trails follow it, one copy per simulation tick.
struct PlayerUpdateData {
    glm::vec3 position{0.0f};
    double yaw = 0.0;   // radians, as attitudeOf takes them
    double pitch = 0.0; // radians
    float speed = 0.0f; // units per tick
    float topSpeed = 1.0f;
};
