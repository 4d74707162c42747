#pragma once

#include "Image.h"

namespace assetgen {

// The flyer's colours laid out as in FlyerLayout.h: body top left, wing tops top right, wing
// undersides bottom right, tail fan and fin bottom left.
Image makeFlyerTexture(int size = 512);

} // namespace assetgen
