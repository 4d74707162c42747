#pragma once

#include <glm/vec2.hpp>

#include <cstdint>

// One rasterised glyph of a Font and its place in the font's atlas. All zero for a code whose
// glyph could not be loaded.
struct Character {
    glm::ivec2 size{0};        // bitmap width and rows, pixels
    glm::ivec2 bearing{0};     // pen to bitmap left edge, baseline to bitmap top row, pixels
    std::uint32_t advance = 0; // pen advance in 1/64 pixel
    glm::ivec2 atlasOrigin{0}; // texel of the bitmap's top left in the atlas (see GlyphAtlas)
};
