#pragma once

#include <glm/vec2.hpp>

#include <cstdint>
#include <vector>

// One glyph as FreeType rasterised it, before it becomes a texture: coverage 0..255, one byte per
// pixel, rows top-down and tightly packed (size.x * size.y bytes).
struct GlyphBitmap {
    char code = 0;
    glm::ivec2 size{0};        // width and rows, pixels
    glm::ivec2 bearing{0};     // pen to bitmap left edge, baseline to bitmap top row, pixels
    std::uint32_t advance = 0; // pen advance in 1/64 pixel
    std::vector<unsigned char> coverage;
};
