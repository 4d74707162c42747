#include "render/resources/Font.h"
#include "render/resources/GlyphAtlas.h"

#include "render/AssetPaths.h"

#include "support/NullLog.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <sstream>

namespace {

std::string absolute(const char* path)
{
    return std::filesystem::absolute(path).string();
}

std::size_t count(const std::string& text, const std::string& line)
{
    std::size_t found = 0;
    for (auto at = text.find(line); at != std::string::npos; at = text.find(line, at + 1))
        ++found;
    return found;
}

} // namespace

TEST(GlyphRaster, ShippedFontGivesEveryCodeAsTightlyPackedCoverage)
{
    std::ostringstream log;
    const std::vector<GlyphBitmap> glyphs = rasteriseGlyphs(absolute(assetPaths::hudFont), 36, log);
    EXPECT_EQ(log.str(), "");
    ASSERT_EQ(glyphs.size(), 128u);
    for (const GlyphBitmap& glyph : glyphs)
        EXPECT_EQ(glyph.coverage.size(), static_cast<std::size_t>(glyph.size.x) * glyph.size.y) << int{glyph.code};
    const GlyphBitmap& a = glyphs['A'];
    EXPECT_GT(a.size.y, 20);
    EXPECT_EQ(*std::max_element(a.coverage.begin(), a.coverage.end()), 255) << "full coverage inside the stems";
}

// Found by fuzzing: a damaged face scaled its glyphs to thousands of pixels, which took seconds to
// render and copy. Such a glyph counts as one that did not load.
TEST(GlyphRaster, GlyphsFarLargerThanThePixelSizeCountAsNotLoaded)
{
    std::ostringstream log;
    const std::vector<GlyphBitmap> glyphs =
        rasteriseGlyphs(absolute("tests/fuzz/corpus/font/timeout-huge-glyph.ttf"), 36, log);
    for (const GlyphBitmap& glyph : glyphs) {
        EXPECT_LE(glyph.size.x, 8 * 36) << int{glyph.code};
        EXPECT_LE(glyph.size.y, 8 * 36) << int{glyph.code};
    }
    EXPECT_EQ(count(log.str(), "ERROR::FREETYTPE: Failed to load Glyph\n"), 128 - glyphs.size());
    EXPECT_LT(glyphs.size(), 128u);
}

namespace {

bool isPowerOfTwo(int value)
{
    return value > 0 && (value & (value - 1)) == 0;
}

} // namespace

// Sampled past its edge a glyph must give what a texture of its own clamped to its edges gives:
// its cell holds its bitmap inside a border of its nearest edge texels, and no other glyph's.
TEST(GlyphRaster, AtlasHoldsEveryGlyphInACellOfItsOwnBorderedByItsEdgeTexels)
{
    const std::vector<GlyphBitmap> glyphs = rasteriseGlyphs(absolute(assetPaths::hudFont), 36, nullLog());
    const GlyphAtlas atlas{glyphs};
    const glm::ivec2 size = atlas.size();
    EXPECT_TRUE(isPowerOfTwo(size.x) && isPowerOfTwo(size.y));
    ASSERT_EQ(atlas.coverage().size(), static_cast<std::size_t>(size.x) * size.y);
    std::vector<int> owners(atlas.coverage().size(), -1); // the glyph whose cell a texel is in
    for (std::size_t index = 0; index < glyphs.size(); ++index) {
        const GlyphBitmap& glyph = glyphs[index];
        if (glyph.coverage.empty())
            continue;
        for (int y = -1; y <= glyph.size.y; ++y)
            for (int x = -1; x <= glyph.size.x; ++x) {
                const glm::ivec2 at = atlas.origin(index) + glm::ivec2{x, y};
                ASSERT_TRUE(at.x >= 0 && at.y >= 0 && at.x < size.x && at.y < size.y) << int{glyph.code};
                const std::size_t texel = static_cast<std::size_t>(at.y) * size.x + static_cast<std::size_t>(at.x);
                ASSERT_EQ(owners[texel], -1) << int{glyph.code} << " in the cell of " << owners[texel];
                owners[texel] = static_cast<int>(index);
                const std::size_t nearest =
                    static_cast<std::size_t>(std::clamp(y, 0, glyph.size.y - 1)) * glyph.size.x +
                    static_cast<std::size_t>(std::clamp(x, 0, glyph.size.x - 1));
                ASSERT_EQ(int{atlas.coverage()[texel]}, int{glyph.coverage[nearest]})
                    << int{glyph.code} << " at " << x << ", " << y;
            }
    }
    EXPECT_LE(size.x * size.y, 512 * 512) << "a few hundred kB at most for the shipped font";
}
