#pragma once

#include "game/RunRecording.h"

#include <glm/vec3.hpp>

#include <array>
#include <optional>
#include <string>
#include <vector>

// One ring of a course: where its centre stands and how far its model, which faces along its own
// Z axis, is turned about world up.
struct RingPlacement {
    glm::vec3 position;
    float yaw; // radians
};

// A course: the rings in flying order (the last one ends the run) and the flyer's start line.
struct Course {
    std::string id;   // the name of its file without ".toml": what the settings choose it by
    std::string name; // what the player sees
    std::vector<RingPlacement> rings;
    glm::vec3 start;
    float startYaw; // radians about world up; the flyer starts level and at rest
    // The course author's time, seconds, which sets the medals; none for a course without one.
    std::optional<float> authorTime = std::nullopt;
    // The author's run, the ghost until the player beats it; holdsRun() is false without one.
    RunRecording authorRun = {};
    // Each ring's hint, in the rings' order ("" for a ring without one); none at all without hints.
    std::vector<std::string> hints = {};

    // The hint of ring `ring`, from 0; "" for none.
    const std::string& hintOf(std::size_t ring) const
    {
        static const std::string none;
        return ring < hints.size() ? hints[ring] : none;
    }
};

// The game's course: a climbing circle of twelve rings of radius 80 around the origin, pi/6 apart,
// each turned to lie along the circle and rising by 0.8 x 80 over the turn with a gentle wobble;
// then a climbing straight of five rings toward +X, from where a thirteenth ring of the circle
// would stand. The flyer starts outside the circle, facing along -Z.
inline constexpr std::array<RingPlacement, 17> standardRings{{
    {{0.0f, 80.0f, 80.0f}, -1.57079637f},
    {{40.0f, 93.3333282f, 69.2820282f}, -1.04719758f},
    {{69.2820358f, 104.523079f, 39.9999962f}, -0.52359879f},
    {{80.0f, 112.0f, -3.49691118e-06f}, 0.0f},
    {{69.2820282f, 115.189743f, -40.0000038f}, 0.52359879f},
    {{40.0000038f, 114.666672f, -69.2820282f}, 1.04719746f},
    {{-6.99382235e-06f, 112.0f, -80.0f}, 1.57079637f},
    {{-40.0000153f, 109.333336f, -69.2820206f}, 2.09439516f},
    {{-69.2820358f, 108.810265f, -39.9999924f}, 2.61799383f},
    {{-80.0f, 112.0f, 9.5399048e-07f}, 3.1415925f},
    {{-69.2820358f, 119.476929f, 39.9999924f}, 3.66519117f},
    {{-39.9999809f, 130.666672f, 69.2820435f}, 4.18879032f},
    {{0.0f, 144.0f, 80.0f}, 1.57079637f},
    {{40.0f, 156.0f, 80.0f}, 1.57079637f},
    {{80.0f, 168.0f, 80.0f}, 1.57079637f},
    {{120.0f, 180.0f, 80.0f}, 1.57079637f},
    {{160.0f, 192.0f, 80.0f}, 1.57079637f},
}};

inline const Course standardCourse{"standard",
                                   "Sky Spiral",
                                   {standardRings.begin(), standardRings.end()},
                                   glm::vec3{-60.0f, 120.0f, 140.0f},
                                   3.14159274f};
