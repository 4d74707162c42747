/*
 * Keeps a free-flying view as yaw and pitch, set by begin and added to by fly, and rebuilds the
 * rotation from them each time, so rounding does not pile up in the matrix.
 */
#include "game/FreeCamera.h"

#include "game/Attitude.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>

void FreeCamera::begin(const Transform& camera)
{
    // Forward is (sin yaw cos pitch, sin pitch, cos yaw cos pitch).
    const glm::vec3 forward = glm::normalize(glm::vec3{camera.rotation * glm::vec4{0.0f, 0.0f, 1.0f, 0.0f}});
    yaw_ = std::atan2(static_cast<double>(forward.x), static_cast<double>(forward.z));
    // Rounding can leave forward.y just past 1, where asin would give NaN.
    pitch_ = std::asin(std::clamp(static_cast<double>(forward.y), -1.0, 1.0));
    transform_.position = camera.position;
    const Attitude attitude = attitudeOf(yaw_, pitch_);
    transform_.rotation = attitude.pitch * attitude.yaw;
}

void FreeCamera::fly(const PlayerInput& input)
{
    yaw_ += input.yawDelta;
    pitch_ += input.pitchDelta;
    const Attitude attitude = attitudeOf(yaw_, pitch_);
    // A tick of 10 ms gives a step of 0.1 units.
    const float step = input.tickMs * speed;
    transform_.position += (input.thrust * attitude.direction + input.strafe * attitude.pitchAxis +
                            input.lift * glm::vec3{0.0f, 1.0f, 0.0f}) *
        step;
    transform_.rotation = attitude.pitch * attitude.yaw;
}
