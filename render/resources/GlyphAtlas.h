#pragma once

#include "render/resources/GlyphBitmap.h"

#include <glm/vec2.hpp>

#include <cstddef>
#include <vector>

// The glyphs of a font packed into one coverage image, made on the CPU. Each glyph keeps a border
// of one texel around it that repeats its own edge texels, so that a bilinear filter sampling just
// past a glyph's edge sees what the clamp to the edge of a texture of its own would have given,
// never a neighbour. Glyphs are laid in rows in the order given; the image's sides are powers of
// two, so texel positions divided by them are exact texture coordinates.
class GlyphAtlas {
public:
    explicit GlyphAtlas(const std::vector<GlyphBitmap>& glyphs);

    glm::ivec2 size() const { return size_; } // texels
    // size.x * size.y bytes, rows top-down, tightly packed; 0 outside the glyphs and their borders.
    const std::vector<unsigned char>& coverage() const { return coverage_; }
    // Texel of the top left of glyph `index`'s own bitmap, inside its border; (0, 0) for a glyph
    // without pixels, which has no place.
    glm::ivec2 origin(std::size_t index) const { return origins_[index]; }

private:
    void copyIn(const GlyphBitmap& glyph, glm::ivec2 origin);

    glm::ivec2 size_{0};
    std::vector<unsigned char> coverage_;
    std::vector<glm::ivec2> origins_;
};
