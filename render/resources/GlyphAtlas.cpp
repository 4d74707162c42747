#include "render/resources/GlyphAtlas.h"

#include <algorithm>

namespace {

constexpr int border = 1; // texels around each glyph

int powerOfTwoAtLeast(int value)
{
    int power = 1;
    while (power < value)
        power *= 2;
    return power;
}

// Rows of cells (a glyph and its border) laid from the top left, each row as high as its highest
// cell, a new row when the next cell would pass the width. Glyphs without pixels get no cell.
struct Layout {
    std::vector<glm::ivec2> cells; // top left of each glyph's cell
    int width = 0;                 // texels
    int height = 0;                // texels the rows take
};

Layout layoutOf(const std::vector<GlyphBitmap>& glyphs, int width)
{
    Layout layout;
    layout.width = width;
    glm::ivec2 at{0};
    int rowHeight = 0;
    for (const GlyphBitmap& glyph : glyphs) {
        const glm::ivec2 cell = glyph.size + 2 * border;
        if (glyph.size.x == 0 || glyph.size.y == 0) {
            layout.cells.push_back(glm::ivec2{-border});
            continue;
        }
        if (at.x + cell.x > width) {
            at = {0, at.y + rowHeight};
            rowHeight = 0;
        }
        layout.cells.push_back(at);
        at.x += cell.x;
        rowHeight = std::max(rowHeight, cell.y);
    }
    layout.height = at.y + rowHeight;
    return layout;
}

// The rows in the narrowest power of two wide enough for every cell that keeps them within a square.
Layout squareLayoutOf(const std::vector<GlyphBitmap>& glyphs)
{
    int widest = 1;
    for (const GlyphBitmap& glyph : glyphs)
        widest = std::max(widest, glyph.size.x + 2 * border);
    Layout layout = layoutOf(glyphs, powerOfTwoAtLeast(widest));
    while (layout.height > layout.width)
        layout = layoutOf(glyphs, layout.width * 2);
    return layout;
}

} // namespace

GlyphAtlas::GlyphAtlas(const std::vector<GlyphBitmap>& glyphs)
{
    const Layout layout = squareLayoutOf(glyphs);
    size_ = {layout.width, powerOfTwoAtLeast(layout.height)};
    coverage_.assign(static_cast<std::size_t>(size_.x) * size_.y, 0);
    for (std::size_t index = 0; index < glyphs.size(); ++index) {
        origins_.push_back(layout.cells[index] + border);
        if (glyphs[index].size.x > 0 && glyphs[index].size.y > 0)
            copyIn(glyphs[index], origins_.back());
    }
}

// The glyph's rows at `origin`, and its border: each texel of the cell takes the glyph texel
// nearest to it, as a clamp to the edge would.
void GlyphAtlas::copyIn(const GlyphBitmap& glyph, glm::ivec2 origin)
{
    for (int y = -border; y < glyph.size.y + border; ++y)
        for (int x = -border; x < glyph.size.x + border; ++x) {
            const int column = std::clamp(x, 0, glyph.size.x - 1);
            const int row = std::clamp(y, 0, glyph.size.y - 1);
            coverage_[static_cast<std::size_t>(origin.y + y) * size_.x + origin.x + x] =
                glyph.coverage[static_cast<std::size_t>(row) * glyph.size.x + column];
        }
}
