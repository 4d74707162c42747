#include "render/resources/BloomPipeline.h"
#include "support/GlTest.h"
#include "support/ReferenceBloom.h"

#include <glm/vec4.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

// The hidden test window is 64 x 64, and the bloom draws into it with GL's initial viewport, as
// the game does with its window.
constexpr int size = 64;

using Texels = std::vector<glm::vec4>;

Texels makeTexels(const std::function<glm::vec4(int x, int y)>& at)
{
    Texels texels;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
            texels.push_back(at(x, y));
    return texels;
}

// A 4 x 4 block at four times white on black: the only part bright enough to glow.
Texels brightBlock()
{
    return makeTexels([](int x, int y) {
        const bool inBlock = x >= 30 && x <= 33 && y >= 30 && y <= 33;
        return inBlock ? glm::vec4{4.0f, 4.0f, 4.0f, 1.0f} : glm::vec4{0.0f, 0.0f, 0.0f, 1.0f};
    });
}

// A texture of the full size or of the glow's half size.
Texels readTexture(GLuint texture)
{
    glBindTexture(GL_TEXTURE_2D, texture);
    GLint width = 0;
    GLint height = 0;
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &width);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &height);
    Texels texels(std::size_t(width) * height);
    glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_FLOAT, texels.data());
    return texels;
}

const glm::vec4& at(const Texels& texels, int x, int y)
{
    const int rowLength = texels.size() == size * size ? size : size / 2;
    return texels[std::size_t(y) * rowLength + x];
}

float sumRed(const Texels& texels)
{
    float sum = 0.0f;
    for (const glm::vec4& t : texels)
        sum += t.r;
    return sum;
}

// The window's back buffer, where the composition lands: red channel, bottom row first.
std::vector<int> readWindowRed()
{
    std::vector<std::uint8_t> rgba(size * size * 4);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, size, size, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    std::vector<int> red;
    for (std::size_t i = 0; i < rgba.size(); i += 4)
        red.push_back(rgba[i]);
    return red;
}

class BloomTest : public GlTest {
protected:
    void setUpGl() override
    {
        std::array<GLint, 4> viewport{};
        glGetIntegerv(GL_VIEWPORT, viewport.data());
        ASSERT_EQ(viewport, (std::array<GLint, 4>{0, 0, size, size}));
        glGenTextures(1, &scene);
    }

    void tearDownGl() override { glDeleteTextures(1, &scene); }

    // The HDR scene image as the game's scene framebuffer holds it.
    void setScene(const Texels& texels)
    {
        glBindTexture(GL_TEXTURE_2D, scene);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA16F, size, size, 0, GL_RGBA, GL_FLOAT, texels.data());
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    }

    // The scene, then the bloom over it.
    void renderBloom(const Texels& texels, float exposure)
    {
        setScene(texels);
        std::ostringstream log;
        bloom = std::make_unique<BloomPipeline>(size, size, scene, exposure, log);
        EXPECT_EQ(log.str(), "") << "targets complete, shaders built";
        bloom->render();
    }

    GLuint scene = 0;
    std::unique_ptr<BloomPipeline> bloom;
};

TEST_F(BloomTest, BrightSpotGlowsIntoItsNeighbours)
{
    // As in the game, where particles and text have turned blending on.
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    renderBloom(brightBlock(), 1.0f);
    const auto red = readWindowRed();
    const auto pixel = [&red](int x, int y) { return red[std::size_t(y) * size + x]; };

    EXPECT_GE(pixel(31, 31), 250);
    // Four pixels beyond the block, which is black in the scene: lit by the bloom alone, the same
    // on all four sides.
    EXPECT_GT(pixel(37, 31), 10);
    EXPECT_NEAR(pixel(26, 32), pixel(37, 31), 2);
    EXPECT_NEAR(pixel(32, 37), pixel(37, 31), 2);
    EXPECT_NEAR(pixel(31, 26), pixel(37, 31), 2);
    EXPECT_LT(pixel(40, 31), pixel(37, 31));
    EXPECT_EQ(pixel(2, 2), 0);
    EXPECT_EQ(pixel(60, 60), 0);

    GLint framebuffer = -1;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &framebuffer);
    EXPECT_EQ(framebuffer, 0);
    EXPECT_FALSE(glIsEnabled(GL_DEPTH_TEST));
    EXPECT_FALSE(glIsEnabled(GL_CULL_FACE));
    EXPECT_TRUE(glIsEnabled(GL_BLEND)) << "blending stays as the frame had it";
    for (GLenum unit : {GL_TEXTURE0, GL_TEXTURE1}) {
        glActiveTexture(unit);
        GLint sampler = -1;
        glGetIntegerv(GL_SAMPLER_BINDING, &sampler);
        EXPECT_EQ(sampler, 0) << "later draws sample with their own texture parameters";
    }
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(BloomTest, GlowIsWorkedAtHalfSize)
{
    // The block's four texels at (30, 30)..(31, 31) make one extracted texel; beside it, one
    // bright texel among three below white makes a texel of a quarter of its light: each texel
    // is tested against white by itself, not their mean.
    Texels texels = brightBlock();
    texels[std::size_t(40) * size + 20] = glm::vec4{4.0f, 4.0f, 4.0f, 1.0f};
    for (auto [x, y] : {std::pair{21, 40}, {20, 41}, {21, 41}})
        texels[std::size_t(y) * size + x] = glm::vec4{0.9f, 0.9f, 0.9f, 1.0f};
    renderBloom(texels, 1.0f);
    const Texels extracted = readTexture(bloom->extractTexture());
    const Texels glow = readTexture(bloom->glowTexture());
    ASSERT_EQ(extracted.size(), std::size_t(size / 2 * size / 2));
    ASSERT_EQ(glow.size(), extracted.size());

    EXPECT_EQ(at(extracted, 15, 15), glm::vec4(4.0f, 4.0f, 4.0f, 1.0f));
    EXPECT_EQ(at(extracted, 10, 20), glm::vec4(1.0f, 1.0f, 1.0f, 1.0f));
    EXPECT_FLOAT_EQ(sumRed(extracted), 4.0f * 4.0f + 1.0f);

    // The glow spreads alike across and down, and the kernel neither adds nor loses light
    // (half-float rounding aside).
    EXPECT_GT(at(glow, 18, 15).r, 0.01f);
    EXPECT_NEAR(at(glow, 18, 15).r, at(glow, 15, 18).r, 0.01f * at(glow, 18, 15).r);
    EXPECT_NEAR(at(glow, 13, 16).r, at(glow, 18, 15).r, 0.01f * at(glow, 18, 15).r);
    EXPECT_NEAR(sumRed(glow), sumRed(extracted), 0.02f * sumRed(extracted));
    EXPECT_LT(at(glow, 15, 15).r, 4.0f);
}

// The reference the game's bloom is measured against is still the chain it replaced: ten
// passes at full resolution, alternating across and down between two targets.
TEST_F(BloomTest, ReferenceBlursTenTimesAtFullSize)
{
    setScene(brightBlock());
    ReferenceBloom reference{size, size, scene, 1.0f};
    reference.render();
    const Texels extracted = readTexture(reference.extractTexture());
    const Texels ninth = readTexture(reference.pingpongTextures()[1]);
    const Texels tenth = readTexture(reference.pingpongTextures()[0]);

    EXPECT_FLOAT_EQ(sumRed(extracted), 16.0f * 4.0f);
    // Nine passes: five horizontal, four vertical; the tenth evens them out.
    EXPECT_GT(at(ninth, 38, 31).r, 1.05f * at(ninth, 31, 38).r);
    EXPECT_NEAR(at(tenth, 38, 31).r, at(tenth, 31, 38).r, 0.01f * at(tenth, 38, 31).r);
    EXPECT_NEAR(sumRed(tenth), sumRed(extracted), 0.02f * sumRed(extracted));
}

float filmic(float v)
{
    return 255.0f * std::clamp((v * (2.51f * v + 0.03f)) / (v * (2.43f * v + 0.59f) + 0.14f), 0.0f, 1.0f);
}

// Below scale 1 the scene fills only the bottom-left region of its texture. The rest of it is far
// brighter than white, and the bloom's targets still hold a frame drawn at full scale from it:
// none of that may reach the picture, which the region fills edge to edge.
class StretchedRegion : public BloomTest, public ::testing::WithParamInterface<glm::ivec2> {};

INSTANTIATE_TEST_SUITE_P(Regions, StretchedRegion, ::testing::Values(glm::ivec2{32, 32}, glm::ivec2{21, 27}),
                         [](const auto& caseInfo) {
                             return std::to_string(caseInfo.param.x) + "x" + std::to_string(caseInfo.param.y);
                         });

TEST_P(StretchedRegion, ReadsOnlyItsRegionAndFillsTheWindow)
{
    const glm::ivec2 region = GetParam();
    const auto bright = [](int, int) { return glm::vec4{50.0f, 50.0f, 50.0f, 1.0f}; };
    renderBloom(makeTexels(bright), 1.0f);
    bloom->render(glm::ivec2{size - 1}); // and the stretch's targets

    // Inside the region: 0.8 in its left half, 0.2 in its right half, nothing to glow.
    const int rightHalf = region.x / 2;
    const auto level = [rightHalf](int x) { return x < rightHalf ? 0.8f : 0.2f; };
    const Texels regionScene = makeTexels([&](int x, int y) {
        return x < region.x && y < region.y ? glm::vec4{glm::vec3{level(x)}, 1.0f} : bright(x, y);
    });
    glBindTexture(GL_TEXTURE_2D, scene);
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, size, size, GL_RGBA, GL_FLOAT, regionScene.data());
    bloom->render(region);

    const auto red = readWindowRed();
    for (int x = 0; x < size; ++x) {
        // Where the window's pixel falls in the region, in texels from the first one's centre.
        // Within a few texels of where the halves meet, sharpening and filtering blend them.
        const float position = (float(x) + 0.5f) * float(region.x) / float(size) - 0.5f;
        if (std::abs(position - (float(rightHalf) - 0.5f)) < 2.5f)
            continue;
        const float expected = filmic(level(int(std::round(position))));
        for (int y = 0; y < size; ++y)
            ASSERT_NEAR(red[std::size_t(y) * size + x], expected, 1.5f) << "at " << x << ", " << y;
    }
    std::array<GLint, 4> viewport{};
    glGetIntegerv(GL_VIEWPORT, viewport.data());
    EXPECT_EQ(viewport, (std::array<GLint, 4>{0, 0, size, size})) << "the HUD is drawn over the whole window";
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

// The glow at half scale is the full-scale glow of the same picture at half the size: a bright
// block at the region's corner glows inside the region only and is stretched over the window.
TEST_F(BloomTest, HalfScaleGlowsInsideItsRegion)
{
    constexpr int half = size / 2;
    renderBloom(makeTexels([](int, int) { return glm::vec4{0.0f, 0.0f, 0.0f, 1.0f}; }), 1.0f);
    const Texels block = makeTexels([](int x, int y) {
        const bool inBlock = x >= half - 2 && x < half && y >= half - 2 && y < half;
        return inBlock ? glm::vec4{4.0f, 4.0f, 4.0f, 1.0f} : glm::vec4{0.0f, 0.0f, 0.0f, 1.0f};
    });
    glBindTexture(GL_TEXTURE_2D, scene);
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, size, size, GL_RGBA, GL_FLOAT, block.data());
    bloom->render(glm::ivec2{half, half});
    // The glow's region is half the scene's: 16 x 16 texels of its 32 x 32.
    const Texels glow = readTexture(bloom->glowTexture());
    constexpr int glowRegion = half / 2;
    EXPECT_GT(at(glow, glowRegion - 3, glowRegion - 1).r, 0.0f) << "glow inside the region";
    for (int i = 0; i < size / 2; ++i) {
        ASSERT_EQ(at(glow, glowRegion, i).r, 0.0f) << "nothing written right of the region, row " << i;
        ASSERT_EQ(at(glow, i, glowRegion).r, 0.0f) << "nothing written above the region, column " << i;
    }
    const auto red = readWindowRed();
    EXPECT_GE(red[std::size_t(size - 1) * size + size - 1], 250) << "the block lands in the window's top-right corner";
    EXPECT_GT(red[std::size_t(size - 1) * size + size - 9], 10) << "with its glow";
}

class DarkScene : public BloomTest, public ::testing::WithParamInterface<float> {};

INSTANTIATE_TEST_SUITE_P(Exposures, DarkScene, ::testing::Values(1.0f, 2.0f),
                         [](const auto& caseInfo) { return "Exposure" + std::to_string(int(caseInfo.param)); });

TEST_P(DarkScene, StaysAsDarkAsItsToneMapping)
{
    const float exposure = GetParam();
    // A grey ramp up to 0.9: nothing above white, nothing to glow.
    const auto level = [](int x, int y) { return 0.9f * float(x + y) / float(2 * (size - 1)); };
    renderBloom(makeTexels([&](int x, int y) { return glm::vec4{glm::vec3{level(x, y)}, 1.0f}; }), exposure);

    EXPECT_EQ(sumRed(readTexture(bloom->extractTexture())), 0.0f);
    const auto red = readWindowRed();
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const float v = level(x, y) * exposure; // the filmic curve of the composition
            const float expected =
                255.0f * std::clamp((v * (2.51f * v + 0.03f)) / (v * (2.43f * v + 0.59f) + 0.14f), 0.0f, 1.0f);
            // One step for the half-float scene and one for the 8-bit window.
            ASSERT_NEAR(red[std::size_t(y) * size + x], expected, 1.5f) << "at " << x << ", " << y;
        }
}

} // namespace
