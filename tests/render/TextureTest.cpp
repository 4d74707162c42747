#include "render/resources/Texture.h"
#include "render/resources/Model.h"
#include "render/resources/TextureImage.h"

#include "SceneRig.h"
#include "TempDir.h"
#include "support/GlContext.h"
#include "support/GlTest.h"
#include "support/NullLog.h"

#include <FreeImage.h>
#include <gtest/gtest.h>

#include <bit>
#include <fstream>
#include <functional>
#include <iomanip>
#include <iterator>

namespace {

using Rgba = std::array<std::uint8_t, 4>;

// Saves a bitmap made by the test and releases it.
std::filesystem::path save(FIBITMAP* bitmap, FREE_IMAGE_FORMAT format, const std::filesystem::path& path)
{
    EXPECT_TRUE(FreeImage_Save(format, bitmap, path.string().c_str(), 0)) << path;
    FreeImage_Unload(bitmap);
    return path;
}

// Colour of pixel (x, y) of the test pictures, y counted from the bottom row.
Rgba colourAt(int x, int y)
{
    return {static_cast<std::uint8_t>(20 + 60 * x), static_cast<std::uint8_t>(30 + 100 * y),
            static_cast<std::uint8_t>(200 - 50 * x - 20 * y), static_cast<std::uint8_t>(100 + 40 * x + 10 * y)};
}

// 3 x 2 pixels: rows of 9 or 3 bytes that FreeImage pads to 12 and 4.
constexpr int width = 3, height = 2;

FIBITMAP* colourPicture(int bitsPerPixel)
{
    FIBITMAP* bitmap = FreeImage_Allocate(width, height, bitsPerPixel);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const Rgba c = colourAt(x, y);
            RGBQUAD quad{c[2], c[1], c[0], c[3]};
            FreeImage_SetPixelColor(bitmap, x, y, &quad);
        }
    return bitmap;
}

FIBITMAP* greyPicture()
{
    FIBITMAP* bitmap = FreeImage_Allocate(width, height, 8); // greyscale palette
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            BYTE value = colourAt(x, y)[0];
            FreeImage_SetPixelIndex(bitmap, x, y, &value);
        }
    return bitmap;
}

std::vector<Rgba> expectedPixels(std::function<Rgba(Rgba)> channels)
{
    std::vector<Rgba> pixels;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            pixels.push_back(channels(colourAt(x, y)));
    return pixels;
}

std::vector<Rgba> textureImage(GLuint texture)
{
    std::vector<Rgba> pixels(width * height);
    glBindTexture(GL_TEXTURE_2D, texture);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    glBindTexture(GL_TEXTURE_2D, 0);
    return pixels;
}

std::string loadedMessage(const std::filesystem::path& path)
{
    std::ostringstream text;
    text << "DDS Image " << std::quoted(path.string()) << " has been loaded succesfully.";
    return text.str();
}

struct ImageCase {
    const char* name;
    std::function<std::filesystem::path(const TempDir&)> write;
    std::vector<Rgba> expected; // read back as RGBA, bottom row first; empty when the load fails
};

void PrintTo(const ImageCase& c, std::ostream* os)
{
    *os << c.name;
}

class TextureLoad : public GlTest, public testing::WithParamInterface<ImageCase> {};

// The suites of the loader and of the material; their types' own names are taken.
class TextureImageTest : public GlTest {};
class TextureTest : public GlTest {};

} // namespace

TEST_P(TextureLoad, UploadsByBitDepthWithoutSkew)
{
    const TempDir directory;
    const std::filesystem::path path = GetParam().write(directory);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1); // as the font leaves it
    GlTexture texture;
    std::ostringstream log;
    loadTextureImage(path, texture, GL_TEXTURE1, log);

    GLint alignment = 0, unit = 0;
    glGetIntegerv(GL_UNPACK_ALIGNMENT, &alignment);
    glGetIntegerv(GL_ACTIVE_TEXTURE, &unit);
    EXPECT_EQ(alignment, 1) << "the loader restores the alignment it found";
    if (GetParam().expected.empty()) {
        EXPECT_EQ(log.str(), "Could not load DDS image.");
        EXPECT_EQ(texture.get(), 0u);
    } else {
        EXPECT_EQ(log.str(), loadedMessage(path));
        ASSERT_NE(texture.get(), 0u);
        EXPECT_EQ(unit, GL_TEXTURE1);
        EXPECT_EQ(textureImage(texture.get()), GetParam().expected);
    }
    glActiveTexture(GL_TEXTURE0);
    EXPECT_EQ(glGetError(), GL_NO_ERROR);
}

INSTANTIATE_TEST_SUITE_P(
    BitDepths, TextureLoad,
    testing::Values(
        ImageCase{"rgb24", [](const TempDir& d) { return save(colourPicture(24), FIF_PNG, d.root / "rgb24.png"); },
                  expectedPixels([](Rgba c) {
                      return Rgba{c[0], c[1], c[2], 255};
                  })},
        ImageCase{"rgba32", [](const TempDir& d) { return save(colourPicture(32), FIF_PNG, d.root / "rgba32.png"); },
                  expectedPixels([](Rgba c) { return c; })},
        ImageCase{"grey8", [](const TempDir& d) { return save(greyPicture(), FIF_PNG, d.root / "grey8.png"); },
                  expectedPixels([](Rgba c) {
                      return Rgba{c[0], 0, 0, 255};
                  })},
        ImageCase{"rgb16",
                  [](const TempDir& d) {
                      FIBITMAP* bitmap = FreeImage_Allocate(width, height, 16, FI16_565_RED_MASK, FI16_565_GREEN_MASK,
                                                            FI16_565_BLUE_MASK);
                      return save(bitmap, FIF_BMP, d.root / "rgb16.bmp");
                  },
                  {}},
        ImageCase{"grey16",
                  [](const TempDir& d) {
                      return save(FreeImage_AllocateT(FIT_UINT16, width, height), FIF_PNG, d.root / "grey16.png");
                  },
                  {}},
        ImageCase{"notAnImage", [](const TempDir& d) { return d.write("text.png", "not a picture\n"); }, {}},
        ImageCase{"noExtension", // the format comes from the name alone
                  [](const TempDir& d) {
                      const auto png = save(colourPicture(24), FIF_PNG, d.root / "picture.png");
                      std::filesystem::rename(png, d.root / "picture");
                      return d.root / "picture";
                  },
                  {}},
        ImageCase{"missing", [](const TempDir& d) { return d.root / "missing.jpg"; }, {}}),
    [](const auto& caseInfo) { return std::string{caseInfo.param.name}; });

// A JPEG whose header claims 65500 x 65500 pixels is refused before decoding: decoding it would
// take tens of gigabytes.
TEST_F(TextureImageTest, RefusesAnImageLargerThanATextureFromItsHeader)
{
    const TempDir directory;
    const auto path = save(FreeImage_Allocate(16, 16, 24), FIF_JPEG, directory.root / "huge.jpg");
    std::string bytes{std::istreambuf_iterator<char>{std::ifstream{path, std::ios::binary}.rdbuf()}, {}};
    const std::size_t frame = bytes.find("\xFF\xC0"); // baseline frame header
    ASSERT_NE(frame, std::string::npos);
    for (std::size_t offset : {frame + 5, frame + 7}) { // height, then width, big-endian
        bytes[offset] = '\xFF';
        bytes[offset + 1] = '\xDC';
    }
    std::ofstream{path, std::ios::binary} << bytes;

    GlTexture texture;
    std::ostringstream log;
    loadTextureImage(path, texture, GL_TEXTURE0, log);
    EXPECT_EQ(log.str(), "Could not load DDS image.");
    EXPECT_EQ(texture.get(), 0u);
}

namespace {

// A picture of width x height whose channels follow no pattern, so that every rounding shows.
FIBITMAP* noisyPicture(int pictureWidth, int pictureHeight, int bitsPerPixel)
{
    FIBITMAP* bitmap = FreeImage_Allocate(pictureWidth, pictureHeight, bitsPerPixel);
    std::uint32_t state = 12345;
    for (int y = 0; y < pictureHeight; ++y) {
        BYTE* row = FreeImage_GetScanLine(bitmap, y);
        for (int i = 0; i < pictureWidth * bitsPerPixel / 8; ++i) {
            state = state * 1664525u + 1013904223u;
            row[i] = static_cast<BYTE>(state >> 24);
        }
    }
    return bitmap;
}

// Every level of the texture bound to GL_TEXTURE_2D, as `format` bytes, level 0 first.
std::vector<std::vector<std::uint8_t>> levelsOf(GLenum format, int channels)
{
    std::vector<std::vector<std::uint8_t>> levels;
    GLint levelWidth = 0, levelHeight = 0;
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    for (GLint level = 0;; ++level) {
        glGetTexLevelParameteriv(GL_TEXTURE_2D, level, GL_TEXTURE_WIDTH, &levelWidth);
        glGetTexLevelParameteriv(GL_TEXTURE_2D, level, GL_TEXTURE_HEIGHT, &levelHeight);
        if (levelWidth == 0)
            return levels;
        levels.emplace_back(static_cast<std::size_t>(levelWidth * levelHeight * channels));
        glGetTexImage(GL_TEXTURE_2D, level, format, GL_UNSIGNED_BYTE, levels.back().data());
    }
}

} // namespace

// The loader makes the smaller levels itself; they are the driver's own to the byte, for each
// bit depth, down to 1 x 1 through the levels one texel high. A size that does not halve exactly
// down to 1 x 1 (3 x 2) gets the driver's levels.
TEST_F(TextureImageTest, SmallerLevelsAreTheDriversOwn)
{
    const TempDir directory;
    const std::tuple<int, int, int> pictures[] = {{16, 4, 24}, {8, 8, 32}, {4, 16, 8}, {3, 2, 24}};
    for (const auto& [pictureWidth, pictureHeight, bits] : pictures) {
        const auto path = save(noisyPicture(pictureWidth, pictureHeight, bits), FIF_PNG,
                               directory.root / ("noisy" + std::to_string(bits) + ".png"));
        GlTexture loaded;
        loadTextureImage(path, loaded, GL_TEXTURE0, nullLog());
        ASSERT_NE(loaded.get(), 0u) << path;

        const std::optional<TextureImage> image = decodeTextureImage(path, 1024);
        ASSERT_TRUE(image);
        const GlTexture reference = GlTexture::create();
        glBindTexture(GL_TEXTURE_2D, reference.get());
        glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
        glTexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(image->internalFormat), pictureWidth, pictureHeight, 0,
                     image->format, GL_UNSIGNED_BYTE, image->bits());
        glGenerateMipmap(GL_TEXTURE_2D);
        const auto expected = levelsOf(image->format, image->channels());

        glBindTexture(GL_TEXTURE_2D, loaded.get());
        const auto levels = levelsOf(image->format, image->channels());
        EXPECT_EQ(levels.size(),
                  static_cast<std::size_t>(std::bit_width(unsigned(std::max(pictureWidth, pictureHeight)))));
        EXPECT_EQ(levels, expected) << pictureWidth << " x " << pictureHeight << ", " << bits << " bits";
        glBindTexture(GL_TEXTURE_2D, 0);
    }
}

TEST_F(TextureTest, LoadsItsSpecularCompanion)
{
    const TempDir directory;
    const auto image = save(colourPicture(24), FIF_PNG, directory.root / "panel.v2.png");
    const auto companion = save(colourPicture(24), FIF_JPEG, directory.root / "panel.v2_specular.jpg");
    std::ostringstream log;
    const Texture texture{image, nullptr, glm::vec3{1, 0, 0}, 2.0f, log};

    EXPECT_EQ(log.str(), loadedMessage(image) + loadedMessage(companion)) << "two loads, one line";
    EXPECT_TRUE(texture.usesSpecularMap());
    EXPECT_NE(texture.diffuseTextureName(), 0u);
    EXPECT_NE(texture.specularTextureName(), 0u);
    EXPECT_EQ(texture.diffuseColor, glm::vec3{0});
    EXPECT_EQ(glGetError(), GL_NO_ERROR);
}

// A companion that is there but cannot be decoded must not be sampled: the material says it has
// no specular map, so the shader takes the flat specular weight instead of texture 0.
TEST_F(TextureTest, BrokenSpecularCompanionIsDrawnWithout)
{
    const TempDir directory;
    const auto image = save(colourPicture(24), FIF_PNG, directory.root / "panel.png");
    std::ofstream{directory.root / "panel_specular.jpg", std::ios::binary} << "not a JPEG";
    std::ostringstream log;
    const Texture texture{image, nullptr, glm::vec3{1, 0, 0}, 2.0f, log};

    EXPECT_EQ(log.str(), loadedMessage(image) + "Could not load DDS image.");
    EXPECT_FALSE(texture.usesSpecularMap());
    EXPECT_EQ(texture.specularTextureName(), 0u);
    EXPECT_EQ(glGetError(), GL_NO_ERROR);
}

// A quad in front of the camera shows the four quarters of its picture, v = 0 at the bottom;
// ambient weight 1 alone gives the picture's own colours whatever the light.
TEST_F(TextureTest, TexturedMeshShowsItsPicture)
{
    SceneRig rig;
    const TestFramebuffer target{SceneRig::size, SceneRig::size};
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    rig.camera.followTransform(lookingAt({0, 0, 2}, {0, 0, 0}));

    const TempDir directory;
    FIBITMAP* picture = FreeImage_Allocate(8, 8, 24);
    const std::array<RGBQUAD, 4> quarters{{{0, 0, 255, 0}, {0, 255, 0, 0}, {255, 0, 0, 0}, {255, 255, 255, 0}}};
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) {
            RGBQUAD colour = quarters[(y / 4) * 2 + x / 4]; // red, green / blue, white from the bottom
            FreeImage_SetPixelColor(picture, x, y, &colour);
        }
    const auto path = save(picture, FIF_PNG, directory.root / "quarters.png");
    const auto texture = std::make_shared<Texture>(path, &rig.texPipeline, glm::vec3{1, 0, 0}, 2.0f, nullLog());
    const MeshData quad{{{-1, -1, 0}, {1, -1, 0}, {1, 1, 0}, {-1, 1, 0}},
                        {0, 1, 2, 2, 3, 0},
                        std::vector<glm::vec3>(4, glm::vec3{0, 0, 1}),
                        {{0, 0}, {1, 0}, {1, 1}, {0, 1}}};
    Model model{quad, texture, "quad"};
    model.draw({glm::mat4{1}}, nullptr);

    const std::pair<glm::vec3, Rgba> expected[] = {{{-0.5f, -0.5f, 0}, {255, 0, 0, 255}},
                                                   {{0.5f, -0.5f, 0}, {0, 255, 0, 255}},
                                                   {{-0.5f, 0.5f, 0}, {0, 0, 255, 255}},
                                                   {{0.5f, 0.5f, 0}, {255, 255, 255, 255}}};
    for (const auto& [world, colour] : expected) {
        const glm::ivec2 p = rig.pixelOf(world);
        EXPECT_EQ(target.pixel(p.x, p.y), colour) << world.x << ", " << world.y;
    }
    EXPECT_EQ(glGetError(), GL_NO_ERROR);
}
