#pragma once

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

// A flight attitude from yaw and pitch, shared by the flyer, the free camera and the trails so
// that all three turn the same way. All arithmetic in single precision.
struct Attitude {
    glm::mat4 yaw;       // about world +Y
    glm::mat4 pitch;     // about pitchAxis
    glm::vec3 direction; // unit: yaw 0 looks toward +Z, positive pitch climbs
    glm::vec3 pitchAxis; // the yawed -X axis
};

// Yaw first about world +Y, then pitch about the yawed -X axis; angles in radians.
Attitude attitudeOf(double yaw, double pitch);

// The camera puts its eye this far behind the transform it follows, looking at that transform.
inline constexpr float eyeBehindFocus = 1.0f;
// The chase camera's eye sits this far behind the flyer along the smoothed view direction; the
// game places the followed transform the rest of the way (chaseEyeDistance - eyeBehindFocus).
inline constexpr float chaseEyeDistance = 5.0f;
