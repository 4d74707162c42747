#pragma once

#include "ObjMesh.h"

namespace assetgen {

// The sky: a UV sphere around the origin meant to be seen from inside, so its triangles are
// counter-clockwise and its normals point inward as seen from the centre. The game draws it at
// scale 5 (radius 400), which holds the whole course.
struct SkydomeShape {
    float radius = 80.0f;
    int segments = 32; // around +Y
    int rings = 16;    // bottom pole to top pole
};

// Direction of longitude u (0..1 around +Y) and latitude v (0 bottom pole .. 1 top pole). The sky
// texture uses the same mapping, which shows the picture unmirrored from inside the sphere.
glm::vec3 skyDirection(float u, float v);

ObjMesh makeSkydomeMesh(const SkydomeShape& shape = {});

} // namespace assetgen
