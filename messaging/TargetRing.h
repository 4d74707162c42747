#pragma once

#include <glm/vec3.hpp>

#include <string>

// The ring to fly through next, posted whenever it changes: at every start of a run and after
// every ring passed.
struct TargetRing {
    int ring = 0;             // its place in the course, from 0
    int ringCount = 0;        // rings in the course
    glm::vec3 position{0.0f}; // the ring's centre, world space
    std::string hint{};       // what the course says to do at this ring; "" for nothing
};
