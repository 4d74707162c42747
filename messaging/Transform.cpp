/*
 * Composes a model matrix from a transform, splits one back into its parts, and blends two
 * transforms.
 */
#include "messaging/Transform.h"

#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

glm::mat4 modelMatrix(const Transform& transform)
{
    const glm::mat4 translation = glm::translate(glm::mat4{1.0f}, transform.position);
    return translation * transform.rotation * glm::scale(glm::mat4{1.0f}, transform.scale);
}

Transform transformOf(const glm::mat4& matrix)
{
    Transform transform;
    transform.position = glm::vec3{matrix[3]};
    for (int axis = 0; axis < 3; ++axis) {
        const glm::vec3 column{matrix[axis]};
        // Rotation columns have unit length, so a column's length is its axis's scale: (0, 2, 0)
        // gives scale 2 and rotation column (0, 1, 0). The scale must be nonzero for the division
        // below.
        transform.scale[axis] = glm::length(column);
        transform.rotation[axis] = glm::vec4{column / transform.scale[axis], 0.0f};
    }
    return transform;
}

Transform interpolate(const Transform& from, const Transform& to, float t)
{
    Transform between;
    between.position = glm::mix(from.position, to.position, t);
    between.scale = glm::mix(from.scale, to.scale, t);
    // Mixing the matrices entry by entry would not keep a pure rotation, so the turn is blended as
    // quaternions.
    const glm::quat a = glm::quat_cast(glm::mat3{from.rotation});
    const glm::quat b = glm::quat_cast(glm::mat3{to.rotation});
    between.rotation = glm::mat4_cast(glm::slerp(a, b, t)); // slerp takes the shorter arc
    return between;
}
