#pragma once

#include <string>
#include <vector>

#include "ObjMesh.h"

namespace assetgen {

// The player's character: a small bird-like glider, nose along local +Z, up along +Y, about
// 3 units from tail to beak and 3.5 across the wings. Every part is a closed solid whose
// triangles are counter-clockwise from outside, so nothing vanishes under back-face culling.
struct FlyerPart {
    std::string name;
    ObjMesh mesh;
};

std::vector<FlyerPart> makeFlyerParts();
ObjMesh makeFlyerMesh(); // all parts in one mesh

} // namespace assetgen
