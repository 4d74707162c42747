#pragma once

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

// A flight attitude from yaw and pitch, shared by the flyer and the free camera so that both turn
// the same way (the trails are told the flyer's). All arithmetic in single precision.
struct Attitude {
    glm::mat4 yaw;       // about world +Y
    glm::mat4 pitch;     // about pitchAxis
    glm::vec3 direction; // unit: yaw 0 looks toward +Z, positive pitch climbs
    glm::vec3 pitchAxis; // the yawed -X axis
};

// Yaw first about world +Y, then pitch about the yawed -X axis; angles in radians.
Attitude attitudeOf(double yaw, double pitch);
