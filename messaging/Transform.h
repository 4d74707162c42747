#pragma once

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

struct Transform {
    glm::mat4 rotation{1.0f}; // pure rotation
    glm::vec3 position{0.0f};
    glm::vec3 scale{1.0f};
};

// translation x rotation x scaling: scale is applied to a vertex first.
glm::mat4 modelMatrix(const Transform& transform);
