#pragma once

#include <glm/vec3.hpp>

struct DirectionalLight {
    glm::vec3 color{0.0f};
    glm::vec3 direction{0.0f}; // unit length: the direction the light travels
};
