#include "render/resources/Font.h"

#include "render/AssetPaths.h"

#include "support/CaptureStream.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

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
    const CaptureStream out;
    const std::vector<GlyphBitmap> glyphs = rasteriseGlyphs(absolute(assetPaths::hudFont), 36);
    EXPECT_EQ(out.text(), "");
    ASSERT_EQ(glyphs.size(), 128u);
    for (const GlyphBitmap& glyph : glyphs)
        EXPECT_EQ(glyph.coverage.size(), static_cast<std::size_t>(glyph.size.x) * glyph.size.y) << int{glyph.code};
    const GlyphBitmap& a = glyphs['A'];
    EXPECT_GT(a.size.y, 20);
    EXPECT_EQ(*std::max_element(a.coverage.begin(), a.coverage.end()), 255) << "full coverage inside the stems";
}

// Found by fuzzing: a damaged face scaled its glyphs to thousands of pixels, which took seconds to
// render and copy. Such a glyph now counts as one that did not load.
TEST(GlyphRaster, GlyphsFarLargerThanThePixelSizeCountAsNotLoaded)
{
    const CaptureStream out;
    const std::vector<GlyphBitmap> glyphs =
        rasteriseGlyphs(absolute("tests/fuzz/corpus/font/timeout-huge-glyph.ttf"), 36);
    for (const GlyphBitmap& glyph : glyphs) {
        EXPECT_LE(glyph.size.x, 8 * 36) << int{glyph.code};
        EXPECT_LE(glyph.size.y, 8 * 36) << int{glyph.code};
    }
    EXPECT_EQ(count(out.text(), "ERROR::FREETYTPE: Failed to load Glyph\n"), 128 - glyphs.size());
    EXPECT_LT(glyphs.size(), 128u);
}
