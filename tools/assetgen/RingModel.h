#pragma once

#include "ObjMesh.h"

namespace assetgen {

// The course ring: a torus around local +Z, so its hole faces along Z. The outer radius matches
// the ring's collision disc (radius 3.1, 0.3 thick) that the player has to touch.
struct RingShape {
    float outerRadius = 3.1f;
    float tubeRadius = 0.35f;
    int segments = 32;     // around the hole
    int tubeSegments = 12; // around the tube
};

ObjMesh makeRingMesh(const RingShape& shape = {});

} // namespace assetgen
