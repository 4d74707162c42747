#pragma once

#include <array>

#include "RgbaImage.h"

namespace assetgen {

// The sizes of the game's application icon, in pixels (square), as desktop icon themes expect.
inline constexpr std::array<int, 6> iconSizes{16, 32, 48, 64, 128, 256};

// The application icon: the textured flyer seen from above and behind its left wing, climbing to
// the upper right across a round patch of sky; transparent outside the disc. Drawn by a small
// software rasteriser (orthographic view, depth buffer, back faces culled, 4 x 4 samples per
// pixel), so it is the same picture on every run and every machine.
RgbaImage makeFlyerIcon(int size);

} // namespace assetgen
