/*
 * Turns yaw and pitch into rotation matrices and a heading.
 */
#include "game/Attitude.h"

#include <glm/ext/matrix_transform.hpp>

Attitude attitudeOf(double yaw, double pitch)
{
    Attitude result;
    result.yaw = glm::rotate(glm::mat4{1.0f}, static_cast<float>(yaw), glm::vec3{0.0f, 1.0f, 0.0f});
    const glm::vec3 level{result.yaw * glm::vec4{0.0f, 0.0f, 1.0f, 0.0f}};
    // The axis turns with the yaw: at yaw pi/2 the level heading is +X and this axis +Z.
    result.pitchAxis = glm::vec3{result.yaw * glm::vec4{-1.0f, 0.0f, 0.0f, 0.0f}};
    result.pitch = glm::rotate(glm::mat4{1.0f}, static_cast<float>(pitch), result.pitchAxis);
    result.direction = glm::vec3{result.pitch * glm::vec4{level, 0.0f}};
    return result;
}
