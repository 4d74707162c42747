#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <map>
#include <numbers>
#include <sstream>
#include <tuple>
#include <vector>

#include <unistd.h>

#include <FreeImage.h>
#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include "AssetSet.h"
#include "FlyerIcon.h"
#include "FlyerModel.h"
#include "RingModel.h"
#include "SkyTexture.h"
#include "SkydomeModel.h"
#include "WoodTexture.h"

using namespace assetgen;

namespace {

// Positions welded on a 1e-4 grid, so that flat-shaded corners and seam copies count as one point.
using Key = std::tuple<long, long, long>;

Key weld(glm::vec3 p)
{
    return {std::lround(p.x * 1e4f), std::lround(p.y * 1e4f), std::lround(p.z * 1e4f)};
}

// A closed surface with a consistent winding has, for every directed edge, exactly one triangle
// that runs along it the other way.
bool closedAndConsistent(const ObjMesh& mesh)
{
    std::map<std::pair<Key, Key>, int> edges;
    for (const glm::uvec3& t : mesh.triangles())
        for (int k = 0; k < 3; ++k)
            ++edges[{weld(mesh.vertices()[t[k]].position), weld(mesh.vertices()[t[(k + 1) % 3]].position)}];
    for (const auto& [edge, count] : edges) {
        const auto reverse = edges.find({edge.second, edge.first});
        if (count != 1 || reverse == edges.end() || reverse->second != 1)
            return false;
    }
    return true;
}

// Positive when the counter-clockwise sides face outward, negative when they face inward.
float signedVolume(const ObjMesh& mesh)
{
    float volume = 0.0f;
    for (const glm::uvec3& t : mesh.triangles()) {
        const auto& v = mesh.vertices();
        volume += glm::dot(v[t[0]].position, glm::cross(v[t[1]].position, v[t[2]].position)) / 6.0f;
    }
    return volume;
}

// Every vertex normal lies on the counter-clockwise (front) side of its triangle.
int normalsAgainstWinding(const ObjMesh& mesh)
{
    int wrong = 0;
    for (const glm::uvec3& t : mesh.triangles()) {
        const auto& v = mesh.vertices();
        const glm::vec3 face = glm::cross(v[t[1]].position - v[t[0]].position, v[t[2]].position - v[t[0]].position);
        for (int k = 0; k < 3; ++k)
            if (glm::dot(face, v[t[k]].normal) <= 0.0f || std::abs(glm::length(v[t[k]].normal) - 1.0f) > 1e-4f)
                ++wrong;
    }
    return wrong;
}

struct SolidCase {
    std::string name;
    std::function<ObjMesh()> make;
    float orientation; // +1 seen from outside, -1 seen from inside
};

std::vector<SolidCase> solidCases()
{
    std::vector<SolidCase> cases{{"ring", [] { return makeRingMesh(); }, 1.0f},
                                 {"skydome", [] { return makeSkydomeMesh(); }, -1.0f}};
    for (std::size_t i = 0; i < makeFlyerParts().size(); ++i)
        cases.push_back({"flyer " + makeFlyerParts()[i].name, [i] { return makeFlyerParts()[i].mesh; }, 1.0f});
    return cases;
}

void PrintTo(const SolidCase& c, std::ostream* out)
{
    *out << c.name;
}

class GeneratedSolid : public testing::TestWithParam<SolidCase> {};

TEST_P(GeneratedSolid, IsClosedAndFacesTheViewerWithCounterClockwiseTriangles)
{
    const ObjMesh mesh = GetParam().make();
    EXPECT_TRUE(closedAndConsistent(mesh));
    EXPECT_GT(signedVolume(mesh) * GetParam().orientation, 0.0f);
    EXPECT_EQ(normalsAgainstWinding(mesh), 0);
    for (const ObjVertex& v : mesh.vertices()) {
        EXPECT_GE(v.uv.x, 0.0f);
        EXPECT_LE(v.uv.x, 1.0f);
        EXPECT_GE(v.uv.y, 0.0f);
        EXPECT_LE(v.uv.y, 1.0f);
    }
}

INSTANTIATE_TEST_SUITE_P(Models, GeneratedSolid, testing::ValuesIn(solidCases()), [](const auto& caseInfo) {
    std::string name;
    for (const char c : caseInfo.param.name)
        name += c == '+'                                  ? "plus"
            : c == '-'                                    ? "minus"
            : std::isalnum(static_cast<unsigned char>(c)) ? std::string{c}
                                                          : "_";
    return name;
});

struct Extent {
    glm::vec3 min{1e9f};
    glm::vec3 max{-1e9f};
};

Extent extentOf(const ObjMesh& mesh)
{
    Extent e;
    for (const ObjVertex& v : mesh.vertices()) {
        e.min = glm::min(e.min, v.position);
        e.max = glm::max(e.max, v.position);
    }
    return e;
}

TEST(RingModel, MatchesTheCollisionDiscAroundZ)
{
    const Extent e = extentOf(makeRingMesh());
    EXPECT_NEAR(e.max.x, 3.1f, 1e-5f);
    EXPECT_NEAR(e.min.y, -3.1f, 1e-5f);
    EXPECT_NEAR(e.max.z, 0.35f, 1e-5f);
    EXPECT_NEAR(e.min.z, -0.35f, 1e-5f);
}

TEST(SkydomeModel, PointsEachVertexAtTheSkyItsTextureShows)
{
    const ObjMesh dome = makeSkydomeMesh();
    for (const ObjVertex& v : dome.vertices()) {
        EXPECT_NEAR(glm::length(v.position), 80.0f, 1e-3f);
        const glm::vec3 expected = -glm::normalize(v.position);
        EXPECT_NEAR(glm::dot(v.normal, expected), 1.0f, 1e-5f);
        EXPECT_NEAR(v.uv.y, 0.5f + std::asin(v.position.y / 80.0f) / std::numbers::pi_v<float>, 1e-4f);
        if (std::abs(v.position.y) < 79.0f) {
            EXPECT_LT(glm::distance(skyDirection(v.uv.x, v.uv.y), -expected), 1e-5f);
        }
    }
}

TEST(FlyerModel, FliesNoseFirstAlongZAndIsAboutThreeUnitsLong)
{
    const ObjMesh mesh = makeFlyerMesh();
    const Extent e = extentOf(mesh);
    EXPECT_NEAR(e.max.z - e.min.z, 3.0f, 0.1f);
    EXPECT_GT(e.max.x - e.min.x, e.max.z - e.min.z) << "wings span wider than the body is long";
    EXPECT_NEAR(e.max.x, -e.min.x, 1e-5f) << "symmetric about x = 0";
    for (const ObjVertex& v : mesh.vertices())
        if (v.position.z == e.max.z) {
            EXPECT_NEAR(v.position.x, 0.0f, 1e-5f) << "the beak tip is the front";
        }
    EXPECT_GT(e.max.y, 0.4f) << "the fin stands up along +y";
}

// Mean colour step across the picture's wrap edge compared with the mean step between inner
// neighbours: a seam shows up as a much larger step at the edge.
float wrapStepRatio(const Image& image, bool vertical)
{
    const int length = vertical ? image.height() : image.width();
    const int across = vertical ? image.width() : image.height();
    auto at = [&](int along, int other) { return vertical ? image.at(other, along) : image.at(along, other); };
    float edge = 0.0f;
    float inner = 0.0f;
    for (int other = 0; other < across; ++other) {
        edge += glm::length(at(0, other) - at(length - 1, other));
        for (int along = 0; along + 1 < length; ++along)
            inner += glm::length(at(along, other) - at(along + 1, other));
    }
    return (edge / static_cast<float>(across)) / (inner / static_cast<float>(across * (length - 1)));
}

TEST(Textures, TileWithoutSeams)
{
    EXPECT_LT(wrapStepRatio(makeSkyTexture(512, 256), false), 2.0f);
    const Image wood = makeWoodTexture(128);
    EXPECT_LT(wrapStepRatio(wood, false), 2.0f);
    EXPECT_LT(wrapStepRatio(wood, true), 2.0f);
}

TEST(SkyTexture, ShowsTheSameSkyAtBothEndsOfEveryRow)
{
    for (int row = 0; row <= 64; ++row) {
        const float v = static_cast<float>(row) / 64.0f;
        const glm::vec3 left = skyColour(skyDirection(0.0f, v));
        const glm::vec3 right = skyColour(skyDirection(1.0f, v));
        EXPECT_LT(glm::distance(left, right), 1e-3f) << "v = " << v;
    }
    EXPECT_GT(skyColour({0.0f, -1.0f, 0.0f}).b, 0.2f) << "looking straight down shows sea, not black";
}

// The icon at every size: a round patch of sky with the flyer on it, seen from above, and
// nothing outside the disc, so the desktop's background shows around it.
class FlyerIconAt : public testing::TestWithParam<int> {};

TEST_P(FlyerIconAt, ShowsTheFlyerFromAboveOnARoundSky)
{
    const int size = GetParam();
    const RgbaImage icon = makeFlyerIcon(size);
    ASSERT_EQ(icon.width(), size);
    ASSERT_EQ(icon.height(), size);
    const float centre = 0.5f * static_cast<float>(size);
    int inner = 0;
    int flyer = 0;
    int back = 0;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const glm::vec4 p = icon.at(x, y);
            const float distance = glm::length(glm::vec2{x + 0.5f - centre, y + 0.5f - centre});
            if (distance > 0.5f * static_cast<float>(size)) {
                EXPECT_EQ(p.a, 0.0f) << x << "," << y << " lies outside the disc";
            } else if (distance < 0.4f * static_cast<float>(size)) {
                EXPECT_EQ(p.a, 1.0f) << x << "," << y << " lies inside the disc";
                ++inner;
                // The sky is pale blue; the flyer is saturated blue, yellow, orange and red.
                flyer += p.b > 0.9f && p.r > 0.35f && p.g > 0.6f ? 0 : 1;
                back += p.b > 0.5f && p.r < 0.25f ? 1 : 0;
            }
        }
    EXPECT_GT(flyer, inner / 6) << "the flyer fills a good part of the disc";
    EXPECT_LT(flyer, inner * 2 / 3) << "with sky around it";
    // Seen from above, the deep blue back and wing roots hide the pale belly and undersides: a
    // fault in the depth test or the culling shows the belly instead.
    EXPECT_GT(back, flyer / 5) << "the flyer's blue back faces the viewer";
}

INSTANTIATE_TEST_SUITE_P(Sizes, FlyerIconAt, testing::ValuesIn(iconSizes),
                         [](const auto& caseInfo) { return std::to_string(caseInfo.param) + "px"; });

// Where the sky dome shows a point of its texture: the dome triangle whose texture coordinates
// hold uv, its corners interpolated as the rasteriser does, seen from the centre. This goes
// through the mesh rather than skyDirection, so it also catches a mesh whose uvs disagree with it.
glm::vec3 domeDirectionAt(const ObjMesh& dome, glm::vec2 uv)
{
    for (const glm::uvec3& t : dome.triangles()) {
        const auto& v = dome.vertices();
        const glm::vec2 a = v[t[0]].uv;
        const glm::vec2 ab = v[t[1]].uv - a;
        const glm::vec2 ac = v[t[2]].uv - a;
        const glm::vec2 ap = uv - a;
        const float area = ab.x * ac.y - ab.y * ac.x;
        const float s = (ap.x * ac.y - ap.y * ac.x) / area;
        const float r = (ab.x * ap.y - ab.y * ap.x) / area;
        if (s >= -1e-6f && r >= -1e-6f && s + r <= 1.0f + 1e-6f)
            return glm::normalize((1.0f - s - r) * v[t[0]].position + s * v[t[1]].position + r * v[t[2]].position);
    }
    ADD_FAILURE() << "no dome triangle holds uv (" << uv.x << ", " << uv.y << ")";
    return {};
}

// Texture coordinates of the centre of the brightest texels of a JPEG, read as the game uploads
// it: FreeImage's rows bottom-up, so row 0 is v = 0. JPEG noise makes the flat sun disc uneven,
// so every texel within a few levels of the brightest counts.
glm::vec2 brightestUv(const std::filesystem::path& path)
{
    FIBITMAP* bitmap = FreeImage_Load(FIF_JPEG, path.string().c_str(), 0);
    if (!bitmap) {
        ADD_FAILURE() << "cannot read " << path;
        return {};
    }
    const int width = static_cast<int>(FreeImage_GetWidth(bitmap));
    const int height = static_cast<int>(FreeImage_GetHeight(bitmap));
    std::vector<int> brightness(static_cast<std::size_t>(width * height));
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            RGBQUAD c{};
            FreeImage_GetPixelColor(bitmap, static_cast<unsigned>(x), static_cast<unsigned>(y), &c);
            brightness[static_cast<std::size_t>(y * width + x)] = c.rgbRed + c.rgbGreen + c.rgbBlue;
        }
    FreeImage_Unload(bitmap);
    const int peak = *std::max_element(brightness.begin(), brightness.end());
    glm::dvec2 sum{0.0};
    int count = 0;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if (brightness[static_cast<std::size_t>(y * width + x)] >= peak - 6) {
                sum += glm::dvec2{x + 0.5, y + 0.5};
                ++count;
            }
    return glm::vec2{sum / static_cast<double>(count)} / glm::vec2{width, height};
}

TEST(SkyTexture, PaintsTheSunWhereTheLightComesFrom)
{
    // The game's directional light travels along (0, -1, -1), so it comes from (0, 1, 1).
    const glm::vec3 towardsLight = glm::normalize(glm::vec3{0.0f, 1.0f, 1.0f});
    const auto path = std::filesystem::temp_directory_path() / ("assetgen_sun_" + std::to_string(::getpid()) + ".jpg");
    FreeImage_Initialise();
    const bool written = makeSkyTexture().saveJpeg(path, 88);
    const glm::vec2 uv = written ? brightestUv(path) : glm::vec2{};
    FreeImage_DeInitialise();
    std::filesystem::remove(path);
    ASSERT_TRUE(written);

    const float texel = std::numbers::pi_v<float> / 1024.0f; // one row of the 2048 x 1024 sky, in radians
    const auto angleTo = [&](glm::vec3 d) { return std::acos(glm::clamp(glm::dot(d, towardsLight), -1.0f, 1.0f)); };
    EXPECT_LT(angleTo(skyDirection(uv.x, uv.y)), texel)
        << "sun at uv (" << uv.x << ", " << uv.y << "), direction " << skyDirection(uv.x, uv.y).x << ", "
        << skyDirection(uv.x, uv.y).y << ", " << skyDirection(uv.x, uv.y).z;
    // The flat triangles bend the picture a little away from the sphere's own mapping.
    EXPECT_LT(angleTo(domeDirectionAt(makeSkydomeMesh(), uv)), 0.01f);
    EXPECT_LT(glm::distance(sunDirection(), towardsLight), 1e-6f);
}

std::string fileBytes(const std::filesystem::path& path)
{
    std::ifstream file{path, std::ios::binary};
    std::ostringstream bytes;
    bytes << file.rdbuf();
    return bytes.str();
}

TEST(AssetSet, WritesTheSameBytesOnEveryRun)
{
    const auto root = std::filesystem::temp_directory_path() / ("assetgen_test_" + std::to_string(::getpid()));
    FreeImage_Initialise();
    std::ostringstream log;
    auto* previous = std::cout.rdbuf(log.rdbuf());
    const bool first = writeAssets(root / "a");
    const bool second = writeAssets(root / "b");
    std::cout.rdbuf(previous);
    FreeImage_DeInitialise();
    ASSERT_TRUE(first && second);
    for (const char* file :
         {"models/ring.obj", "models/skydome.obj", "models/pelorin_v2.obj", "textures/pelorin_v2.jpg",
          "textures/skydome.jpg", "textures/wood_texture.jpg", "textures/wood_texture_specular.jpg", "sounds/wind.wav",
          "sounds/ghost.wav", "sounds/chime.wav", "sounds/last_chime.wav", "sounds/fanfare.wav",
          "sounds/split_ahead.wav", "sounds/split_behind.wav", "sounds/whoosh.wav"}) {
        const std::string bytes = fileBytes(root / "a" / file);
        EXPECT_FALSE(bytes.empty()) << file;
        EXPECT_EQ(bytes, fileBytes(root / "b" / file)) << file;
    }
    for (const int size : iconSizes) {
        const auto file = "icons/vovu5-" + std::to_string(size) + ".png";
        EXPECT_EQ(fileBytes(root / "a" / file), fileBytes(root / "b" / file)) << file;
        FreeImage_Initialise();
        FIBITMAP* png = FreeImage_Load(FIF_PNG, (root / "a" / file).c_str(), 0);
        ASSERT_NE(png, nullptr) << file;
        EXPECT_EQ(FreeImage_GetWidth(png), static_cast<unsigned>(size)) << file;
        EXPECT_EQ(FreeImage_GetHeight(png), static_cast<unsigned>(size)) << file;
        EXPECT_EQ(FreeImage_GetBPP(png), 32u) << file << " keeps its transparency";
        FreeImage_Unload(png);
        FreeImage_DeInitialise();
    }
    std::filesystem::remove_all(root);
}

} // namespace
