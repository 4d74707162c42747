#include "render/resources/Font.h"
#include "render/AssetPaths.h"
#include "render/Pipeline.h"
#include "support/GlContext.h"
#include "support/GlTest.h"
#include "support/NullLog.h"

#include <glm/ext/matrix_clip_space.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace {

// The HUD of an 800 pixel high window: 36 px glyphs scaled to 16 px lines.
constexpr int width = 512;
constexpr int height = 800;
constexpr float hudScale = (800.0f / 36.0f) * 0.02f;
constexpr float lineHeight = 16.0f;

struct Box {
    float left, bottom, right, top;
};

// The fixtures' GL members need the context while they are built.
struct ContextFirst {
    ContextFirst() { requireGlContext(); }
};

class FontTest : public GlTest {
protected:
    void setUpGl() override
    {
        target.bind();
        glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }

    // Lit pixels outside the box, and the brightest lit pixel; every lit pixel must be grey (white
    // text on black).
    void inspectInk(Box box, std::uint8_t& brightest, int& outside) const
    {
        const auto pixels = target.pixels();
        brightest = 0;
        outside = 0;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                const std::uint8_t* p = &pixels[(std::size_t(y) * width + x) * 4];
                if (p[0] == 0 && p[1] == 0 && p[2] == 0)
                    continue;
                ASSERT_TRUE(p[0] == p[1] && p[1] == p[2]) << "not white at " << x << ", " << y;
                brightest = std::max(brightest, p[0]);
                const bool inside = x >= box.left - 1 && x <= box.right + 1 && y >= box.bottom - 1 && y <= box.top + 1;
                outside += inside ? 0 : 1;
            }
    }

    int litPixels() const
    {
        const auto pixels = target.pixels();
        int lit = 0;
        for (std::size_t i = 0; i < pixels.size(); i += 4)
            lit += pixels[i] || pixels[i + 1] || pixels[i + 2] ? 1 : 0;
        return lit;
    }

    // Where the text may put ink: the pen's run and the font's tallest ascent and deepest descent.
    Box inkBox(const Font& font, const std::string& text, float x, float y, float scale) const
    {
        float advance = 0.0f;
        int ascent = 0;
        int descent = 0;
        for (char ch : text) {
            const Character& glyph = font.characters().at(ch);
            advance += float(glyph.advance >> 6);
            ascent = std::max(ascent, glyph.bearing.y);
            descent = std::max(descent, glyph.size.y - glyph.bearing.y);
        }
        return {x, y - float(descent) * scale, x + advance * scale, y + float(ascent) * scale};
    }

    ContextFirst context;
    int uses = 0;
    // The game's text pipeline set-up, white text in the target's pixels.
    Pipeline pipeline{assetPaths::fontShaderVert, assetPaths::fontShaderFrag, nullLog(), [this](const Pipeline* p) {
                          ++uses;
                          glEnable(GL_BLEND);
                          glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
                          p->setUniform("textColor", glm::vec3{1.0f});
                          p->setUniform("ortho", glm::ortho(0.0f, float(width), 0.0f, float(height)));
                      }};
    TestFramebuffer target{width, height};
};

TEST_F(FontTest, LoadsTheFirst128Codes)
{
    const Font font{assetPaths::hudFont, 36, nullLog()};
    EXPECT_EQ(font.pixelSize(), 36);
    ASSERT_EQ(font.characters().size(), 128u);
    const Character& h = font.characters().at('H');
    EXPECT_GT(h.size.x, 10);
    EXPECT_GT(h.size.y, 20);
    EXPECT_EQ(h.bearing.y, h.size.y) << "H stands on the baseline";
    EXPECT_GT(font.characters().at(' ').advance, 0u);
    EXPECT_EQ(font.characters().at(' ').size, glm::ivec2(0, 0));
}

struct HudLine {
    const char* name;
    const char* text;
    float y;
};

void PrintTo(const HudLine& line, std::ostream* os)
{
    *os << '"' << line.text << '"';
}

class HudText : public FontTest, public ::testing::WithParamInterface<HudLine> {};

INSTANTIATE_TEST_SUITE_P(Lines, HudText,
                         ::testing::Values(HudLine{"Times", "Best(s): 0.000 Current(s): 2.500", 0.0f},
                                           HudLine{"Particles", "F3: toggle Help / Spawned particles: 0",
                                                   height - lineHeight},
                                           HudLine{"LastHelp", "R: reset", height - 7 * lineHeight}),
                         [](const auto& caseInfo) { return std::string{caseInfo.param.name}; });

TEST_P(HudText, DrawsWhiteGlyphsOnItsLineOnly)
{
    Font font{assetPaths::hudFont, 36, nullLog()};
    const HudLine& line = GetParam();
    font.renderText(pipeline, line.text, 0.0f, line.y, hudScale);

    std::uint8_t brightest = 0;
    int outside = 0;
    inspectInk(inkBox(font, line.text, 0.0f, line.y, hudScale), brightest, outside);
    EXPECT_EQ(outside, 0);
    EXPECT_GE(brightest, 200);
    EXPECT_EQ(uses, 1);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

// The glyph's coverage as FreeType rasterised it, top row first.
std::vector<std::uint8_t> glyphCoverage(char code)
{
    for (const GlyphBitmap& glyph :
         rasteriseGlyphs(std::filesystem::absolute(assetPaths::hudFont).string(), 36, nullLog()))
        if (glyph.code == code)
            return glyph.coverage;
    return {};
}

TEST_F(FontTest, GlyphsSitOnTheirBearingsUprightAndThePenAdvancesByWholePixels)
{
    Font font{assetPaths::hudFont, 36, nullLog()};
    const Character& l = font.characters().at('L');
    const int penX = 10;
    const int penY = 20;
    font.renderText(pipeline, "LL", float(penX), float(penY), 1.0f);

    // At scale 1 on whole pixels each texel lands on one pixel: white at the glyph's coverage.
    const auto coverage = glyphCoverage('L');
    ASSERT_EQ(coverage.size(), std::size_t(l.size.x) * l.size.y);
    const int left = penX + l.bearing.x;
    const int top = penY + l.bearing.y - 1;
    const int shift = int(l.advance >> 6);
    ASSERT_GT(shift, l.size.x);
    for (int row = 0; row < l.size.y; ++row)
        for (int column = 0; column < l.size.x; ++column) {
            const int expected = coverage[std::size_t(row) * l.size.x + column];
            for (int glyph = 0; glyph < 2; ++glyph)
                ASSERT_NEAR(target.pixel(left + column + glyph * shift, top - row)[0], expected, 1)
                    << "glyph " << glyph << " row " << row << " column " << column;
        }
    std::uint8_t brightest = 0;
    int outside = 0;
    inspectInk({float(left), float(penY), float(left + shift + l.size.x - 1), float(top)}, brightest, outside);
    EXPECT_EQ(outside, 0);
}

TEST_F(FontTest, EmptyTextDrawsNothingButUsesThePipeline)
{
    Font font{assetPaths::hudFont, 36, nullLog()};
    font.renderText(pipeline, "", 10.0f, 10.0f, 1.0f);
    EXPECT_EQ(uses, 1);
    EXPECT_EQ(litPixels(), 0);
}

TEST_F(FontTest, MissingFileReportsEveryGlyphAndDrawsNothing)
{
    std::string expected = "ERROR::FREETYPE: Failed to load font\n";
    for (int code = 0; code < 128; ++code)
        expected += "ERROR::FREETYTPE: Failed to load Glyph\n";

    std::ostringstream log;
    {
        Font font{"assets/fonts/no-such-font.ttf", 36, log};
        EXPECT_TRUE(font.characters().empty());
        font.renderText(pipeline, "Best(s)", 10.0f, 10.0f, 1.0f);
        EXPECT_EQ(font.characters().size(), 6u) << "each byte drawn adds an empty glyph";
    }
    EXPECT_EQ(log.str(), expected);
    EXPECT_EQ(litPixels(), 0);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

// Every glyph with pixels drawn in one block of lines at a whole scale on whole pixels, against the
// same text laid out and filtered on the CPU from FreeType's bitmaps: each pixel samples its glyph's
// bitmap bilinearly, clamped to the bitmap's edges as a texture of its own would be, and blends
// over what is there. At scale 1 every pixel is one texel; at scale 2 the pixels along a glyph's
// edges take a quarter of the texels just past it. So a glyph taken from the wrong place of the
// atlas, upside down, cut short or with a neighbour's texels bleeding in shows.
constexpr int blockSize = 1024;

struct Layout {
    const char* name;
    int scale;
};

void PrintTo(const Layout& layout, std::ostream* os)
{
    *os << "scale " << layout.scale;
}

class GlyphBlock : public GlTest, public ::testing::WithParamInterface<Layout> {
protected:
    void setUpGl() override
    {
        target.emplace(blockSize, blockSize);
        glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        pipeline.emplace(assetPaths::fontShaderVert, assetPaths::fontShaderFrag, nullLog(), [](const Pipeline* p) {
            glEnable(GL_BLEND);
            glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
            p->setUniform("textColor", glm::vec3{1.0f});
            p->setUniform("ortho", glm::ortho(0.0f, float(blockSize), 0.0f, float(blockSize)));
        });
    }

    std::optional<TestFramebuffer> target;
    std::optional<Pipeline> pipeline;
};

using Bitmaps = std::map<char, GlyphBitmap>;

Bitmaps shippedBitmaps()
{
    Bitmaps bitmaps;
    for (GlyphBitmap& glyph : rasteriseGlyphs(std::filesystem::absolute(assetPaths::hudFont).string(), 36, nullLog()))
        bitmaps[glyph.code] = std::move(glyph);
    return bitmaps;
}

// The printable characters in lines no wider than `widest` pixels at `scale`.
std::vector<std::string> printableLines(const Bitmaps& bitmaps, int widest, int scale)
{
    std::vector<std::string> lines{""};
    int pen = 0;
    for (char ch = '!'; ch <= '~'; ++ch) {
        const int advance = int(bitmaps.at(ch).advance >> 6) * scale;
        if (pen + advance > widest) {
            lines.emplace_back();
            pen = 0;
        }
        lines.back() += ch;
        pen += advance;
    }
    return lines;
}

// The bitmap's coverage at texel coordinates (x right, y down, 0 at the top left texel's centre),
// filtered bilinearly and clamped to its edges, 0..1.
float filtered(const GlyphBitmap& glyph, float x, float y)
{
    const auto texel = [&](int column, int row) {
        column = std::clamp(column, 0, glyph.size.x - 1);
        row = std::clamp(row, 0, glyph.size.y - 1);
        return float(glyph.coverage[std::size_t(row) * glyph.size.x + column]) / 255.0f;
    };
    const int left = int(std::floor(x));
    const int top = int(std::floor(y));
    const float fx = x - float(left);
    const float fy = y - float(top);
    const float upper = texel(left, top) * (1.0f - fx) + texel(left + 1, top) * fx;
    const float lower = texel(left, top + 1) * (1.0f - fx) + texel(left + 1, top + 1) * fx;
    return upper * (1.0f - fy) + lower * fy;
}

// White glyphs over black, blended in order, one float per pixel, bottom row first.
void drawOnCpu(std::vector<float>& image, const GlyphBitmap& glyph, int left, int bottom, int scale)
{
    for (int row = 0; row < glyph.size.y * scale; ++row)
        for (int column = 0; column < glyph.size.x * scale; ++column) {
            const float x = (float(column) + 0.5f) / float(scale) - 0.5f;
            const float y = (float(glyph.size.y * scale - row) - 0.5f) / float(scale) - 0.5f;
            const float alpha = filtered(glyph, x, y);
            float& pixel = image[std::size_t(bottom + row) * blockSize + std::size_t(left + column)];
            pixel = alpha + pixel * (1.0f - alpha);
        }
}

std::vector<float> expectedBlock(const Bitmaps& bitmaps, const std::vector<std::string>& lines, int left, int top,
                                 int spacing, int scale)
{
    std::vector<float> image(std::size_t(blockSize) * blockSize, 0.0f);
    for (std::size_t line = 0; line < lines.size(); ++line) {
        int pen = left;
        const int baseline = top - int(line + 1) * spacing;
        for (const char ch : lines[line]) {
            const GlyphBitmap& glyph = bitmaps.at(ch);
            drawOnCpu(image, glyph, pen + glyph.bearing.x * scale, baseline - (glyph.size.y - glyph.bearing.y) * scale,
                      scale);
            pen += int(glyph.advance >> 6) * scale;
        }
    }
    return image;
}

INSTANTIATE_TEST_SUITE_P(Scales, GlyphBlock, ::testing::Values(Layout{"One", 1}, Layout{"Two", 2}),
                         [](const auto& caseInfo) { return std::string{caseInfo.param.name}; });

TEST_P(GlyphBlock, EveryPrintableGlyphShowsItsFilteredCoverageAtItsPlace)
{
    const int scale = GetParam().scale;
    const int left = 7;
    const int top = blockSize - 3;
    const int spacing = 44 * scale;
    Font font{assetPaths::hudFont, 36, nullLog()};
    const Bitmaps bitmaps = shippedBitmaps();
    const std::vector<std::string> lines = printableLines(bitmaps, blockSize - 2 * left, scale);
    ASSERT_LE(int(lines.size() + 1) * spacing, blockSize);
    font.renderLines(*pipeline, lines, float(left), float(top), float(spacing), float(scale));

    const std::vector<float> expected = expectedBlock(bitmaps, lines, left, top, spacing, scale);
    const std::vector<std::uint8_t> drawn = target->pixels();
    int wrong = 0;
    int lit = 0;
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const int want = int(std::lround(expected[i] * 255.0f));
        lit += want > 0 ? 1 : 0;
        if (std::abs(int(drawn[i * 4]) - want) <= 1)
            continue;
        EXPECT_LT(++wrong, 10) << "at " << i % blockSize << ", " << i / blockSize << ": " << int(drawn[i * 4])
                               << " drawn, " << want << " expected";
    }
    EXPECT_EQ(wrong, 0);
    EXPECT_GT(lit, 10000 * scale * scale);
}

} // namespace
