#pragma once

#include "render/GlName.h"

#include <glm/vec2.hpp>

#include <cstdint>

// One rasterised glyph of a Font, owner of its texture. All zero for a code whose glyph could not
// be loaded.
struct Character {
    GlTexture textureId;       // coverage bitmap in the red channel, top row first
    glm::ivec2 size{0};        // bitmap width and rows, pixels
    glm::ivec2 bearing{0};     // pen to bitmap left edge, baseline to bitmap top row, pixels
    std::uint32_t advance = 0; // pen advance in 1/64 pixel
};
