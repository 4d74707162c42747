#pragma once

#include "Image.h"

namespace assetgen {

// Planed wood with the grain running up the picture; both pictures tile seamlessly in x and y.
Image makeWoodTexture(int size = 256);

// Grey specular companion of the same size: the smooth early wood shines, the dark late-wood
// rings and the open fibres less.
Image makeWoodSpecular(int size = 256);

} // namespace assetgen
