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

// The transform a model matrix was made of by modelMatrix (positive scales, no shear).
Transform transformOf(const glm::mat4& matrix);

// The transform a share t in [0, 1] of the way from `from` to `to`: position and scale along a
// straight line, the rotation along the shorter arc. t = 1 gives `to` up to rounding.
Transform interpolate(const Transform& from, const Transform& to, float t);
