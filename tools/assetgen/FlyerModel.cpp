#include "FlyerModel.h"

#include <array>
#include <cmath>
#include <numbers>

#include <glm/geometric.hpp>

#include "FlyerLayout.h"

namespace assetgen {
namespace {

// One cross-section of the body: an ellipse around the centre line at height centreY.
struct BodyStation {
    float z;
    float centreY;
    float halfWidth;
    float halfHeight; // both half sizes 0 at the two pointed ends
};

constexpr std::array<BodyStation, 9> bodyStations{{
    {flyer::bodyTail, 0.10f, 0.0f, 0.0f},
    {-1.20f, 0.09f, 0.07f, 0.08f},
    {-0.85f, 0.06f, 0.17f, 0.19f},
    {-0.30f, 0.03f, 0.27f, 0.29f},
    {0.25f, 0.03f, 0.30f, 0.31f},
    {0.70f, 0.06f, 0.27f, 0.28f},
    {0.98f, 0.07f, 0.19f, 0.19f},
    {1.14f, 0.06f, 0.11f, 0.10f},
    {flyer::bodyNose, 0.01f, 0.0f, 0.0f},
}};

constexpr int bodySegments = 12;

// Thin parts (wing panels, tail fan, fin) are lofts between two four-point sections. Each side
// face k joins points k and k+1 and maps its two edges to the across-coordinates from and to of
// its texture rectangle; the span coordinates place the sections along the rectangle.
struct LoftFace {
    UvRect rect;
    float from;
    float to;
};

struct Loft {
    std::array<glm::vec3, 4> root;
    std::array<glm::vec3, 4> tip;
    float rootSpan;
    float tipSpan;
    std::array<LoftFace, 4> faces;
    glm::vec2 capUv; // the two end caps take one flat colour
};

glm::vec3 bodyPoint(const BodyStation& station, float around)
{
    const float angle = std::numbers::pi_v<float> * (1.0f + 2.0f * around); // 0 and 1 under the belly
    return {station.halfWidth * std::sin(angle), station.centreY + station.halfHeight * std::cos(angle), station.z};
}

bool degenerate(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c)
{
    return glm::length(glm::cross(b - a, c - a)) < 1e-7f;
}

// Smooth normals from the neighbouring grid points; the pointed ends face straight along Z.
glm::vec3 bodyNormal(const std::vector<glm::vec3>& grid, int i, int j)
{
    const int last = static_cast<int>(bodyStations.size()) - 1;
    if (j == 0 || j == last)
        return {0.0f, 0.0f, j == 0 ? -1.0f : 1.0f};
    auto at = [&](int ii, int jj) { return grid[static_cast<std::size_t>(jj * (bodySegments + 1) + ii)]; };
    const int before = i == 0 ? bodySegments - 1 : i - 1;
    const int after = i == bodySegments ? 1 : i + 1;
    const glm::vec3 around = at(after, j) - at(before, j);
    const glm::vec3 along = at(i, j + 1) - at(i, j - 1);
    return glm::normalize(glm::cross(along, around));
}

ObjMesh makeBody()
{
    std::vector<glm::vec3> grid;
    for (const BodyStation& station : bodyStations)
        for (int i = 0; i <= bodySegments; ++i)
            grid.push_back(bodyPoint(station, static_cast<float>(i) / bodySegments));

    ObjMesh mesh;
    const int last = static_cast<int>(bodyStations.size()) - 1;
    for (int j = 0; j <= last; ++j) {
        const float along =
            (bodyStations[static_cast<std::size_t>(j)].z - flyer::bodyTail) / (flyer::bodyNose - flyer::bodyTail);
        const bool pointed = j == 0 || j == last;
        for (int i = 0; i <= bodySegments; ++i) {
            const float around = (static_cast<float>(i) + (pointed ? 0.5f : 0.0f)) / bodySegments;
            const glm::vec3 position = grid[static_cast<std::size_t>(j * (bodySegments + 1) + i)];
            mesh.addVertex({position, flyer::bodyRect.at({around, along}), bodyNormal(grid, i, j)});
        }
    }
    const auto stride = static_cast<std::uint32_t>(bodySegments + 1);
    auto add = [&](std::uint32_t a, std::uint32_t b, std::uint32_t c) {
        const auto& v = mesh.vertices();
        if (!degenerate(v[a].position, v[b].position, v[c].position))
            mesh.addTriangle(a, b, c);
    };
    for (std::uint32_t j = 0; j < static_cast<std::uint32_t>(last); ++j) {
        for (std::uint32_t i = 0; i < static_cast<std::uint32_t>(bodySegments); ++i) {
            const std::uint32_t a = j * stride + i;
            add(a, a + stride, a + stride + 1);
            add(a, a + stride + 1, a + 1);
        }
    }
    return mesh;
}

// A flat-shaded triangle, wound so that its front faces away from `inside`.
void addFacet(ObjMesh& mesh, std::array<glm::vec3, 3> p, std::array<glm::vec2, 3> uv, glm::vec3 inside)
{
    glm::vec3 normal = glm::normalize(glm::cross(p[1] - p[0], p[2] - p[0]));
    if (glm::dot(normal, (p[0] + p[1] + p[2]) / 3.0f - inside) < 0.0f) {
        std::swap(p[1], p[2]);
        std::swap(uv[1], uv[2]);
        normal = -normal;
    }
    const std::uint32_t first = mesh.addVertex({p[0], uv[0], normal});
    mesh.addVertex({p[1], uv[1], normal});
    mesh.addVertex({p[2], uv[2], normal});
    mesh.addTriangle(first, first + 1, first + 2);
}

glm::vec3 centre(const std::array<glm::vec3, 4>& section)
{
    return (section[0] + section[1] + section[2] + section[3]) / 4.0f;
}

// Side triangles are turned against the loft's axis at their own height, which stays right for
// swept and bent panels where the solid's overall centre could lie beside a face's plane.
ObjMesh makeLoft(const Loft& loft)
{
    ObjMesh mesh;
    const glm::vec3 rootCentre = centre(loft.root);
    const glm::vec3 tipCentre = centre(loft.tip);
    for (std::size_t k = 0; k < 4; ++k) {
        const std::size_t next = (k + 1) % 4;
        const LoftFace& face = loft.faces[k];
        const glm::vec2 rootFrom = face.rect.at({loft.rootSpan, face.from});
        const glm::vec2 rootTo = face.rect.at({loft.rootSpan, face.to});
        const glm::vec2 tipFrom = face.rect.at({loft.tipSpan, face.from});
        const glm::vec2 tipTo = face.rect.at({loft.tipSpan, face.to});
        addFacet(mesh, {loft.root[k], loft.root[next], loft.tip[next]}, {rootFrom, rootTo, tipTo},
                 (2.0f * rootCentre + tipCentre) / 3.0f);
        addFacet(mesh, {loft.root[k], loft.tip[next], loft.tip[k]}, {rootFrom, tipTo, tipFrom},
                 (rootCentre + 2.0f * tipCentre) / 3.0f);
    }
    const glm::vec3 middle = (rootCentre + tipCentre) / 2.0f;
    for (const auto& cap : {loft.root, loft.tip}) {
        addFacet(mesh, {cap[0], cap[1], cap[2]}, {loft.capUv, loft.capUv, loft.capUv}, middle);
        addFacet(mesh, {cap[0], cap[2], cap[3]}, {loft.capUv, loft.capUv, loft.capUv}, middle);
    }
    return mesh;
}

// Wing sections of the +x wing: leading edge, top of the camber, trailing edge, bottom.
std::array<glm::vec3, 4> wingSection(float x, float y, float leading, float trailing, float thickness)
{
    const float crest = glm::mix(leading, trailing, 0.35f);
    return {{{x, y, leading}, {x, y + thickness, crest}, {x, y, trailing}, {x, y - 0.4f * thickness, crest}}};
}

constexpr std::array<LoftFace, 4> wingFaces{{
    {flyer::wingTopRect, 1.0f, 0.65f},
    {flyer::wingTopRect, 0.65f, 0.0f},
    {flyer::wingBottomRect, 0.0f, 0.65f},
    {flyer::wingBottomRect, 0.65f, 1.0f},
}};

constexpr glm::vec2 wingCapUv = flyer::wingBottomRect.min + glm::vec2{0.01f, 0.2f};

// The wing bends up at mid-span like a gull's and sweeps back to a narrow tip.
std::array<Loft, 2> wingPanels()
{
    const auto root = wingSection(0.20f, 0.05f, 0.50f, -0.30f, 0.06f);
    const auto bend = wingSection(0.95f, 0.22f, 0.35f, -0.35f, 0.045f);
    const auto tip = wingSection(1.75f, 0.16f, -0.20f, -0.50f, 0.02f);
    return {{{root, bend, 0.0f, 0.45f, wingFaces, wingCapUv}, {bend, tip, 0.45f, 1.0f, wingFaces, wingCapUv}}};
}

Loft mirrored(Loft loft)
{
    for (auto* section : {&loft.root, &loft.tip})
        for (glm::vec3& point : *section)
            point.x = -point.x;
    return loft;
}

// A fan that widens backwards from inside the body: left edge, top, right edge, bottom.
Loft tailFan()
{
    const std::array<glm::vec3, 4> root{
        {{-0.13f, 0.09f, -0.90f}, {0.0f, 0.13f, -0.90f}, {0.13f, 0.09f, -0.90f}, {0.0f, 0.05f, -0.90f}}};
    const std::array<glm::vec3, 4> end{
        {{-0.46f, 0.17f, -1.55f}, {0.0f, 0.20f, -1.55f}, {0.46f, 0.17f, -1.55f}, {0.0f, 0.15f, -1.55f}}};
    const std::array<LoftFace, 4> faces{{
        {flyer::tailRect, 0.0f, 0.5f},
        {flyer::tailRect, 0.5f, 1.0f},
        {flyer::tailRect, 1.0f, 0.5f},
        {flyer::tailRect, 0.5f, 0.0f},
    }};
    return {root, end, 0.0f, 1.0f, faces, flyer::tailRect.at({0.5f, 0.5f})};
}

// An upright fin rising from inside the back: leading edge, right side, trailing edge, left side.
Loft fin()
{
    auto section = [](float y, float leading, float trailing, float halfThickness) {
        const float thickest = glm::mix(leading, trailing, 0.45f);
        return std::array<glm::vec3, 4>{
            {{0.0f, y, leading}, {halfThickness, y, thickest}, {0.0f, y, trailing}, {-halfThickness, y, thickest}}};
    };
    const std::array<LoftFace, 4> faces{{
        {flyer::finRect, 1.0f, 0.5f},
        {flyer::finRect, 0.5f, 0.0f},
        {flyer::finRect, 0.0f, 0.5f},
        {flyer::finRect, 0.5f, 1.0f},
    }};
    return {section(0.14f, -0.72f, -1.36f, 0.035f), section(0.56f, -1.20f, -1.50f, 0.012f), 0.0f, 1.0f, faces,
            flyer::finRect.at({1.0f, 0.5f})};
}

} // namespace

std::vector<FlyerPart> makeFlyerParts()
{
    std::vector<FlyerPart> parts;
    parts.push_back({"body", makeBody()});
    const auto wing = wingPanels();
    parts.push_back({"wing +x inner", makeLoft(wing[0])});
    parts.push_back({"wing +x outer", makeLoft(wing[1])});
    parts.push_back({"wing -x inner", makeLoft(mirrored(wing[0]))});
    parts.push_back({"wing -x outer", makeLoft(mirrored(wing[1]))});
    parts.push_back({"tail", makeLoft(tailFan())});
    parts.push_back({"fin", makeLoft(fin())});
    return parts;
}

ObjMesh makeFlyerMesh()
{
    ObjMesh mesh;
    for (const FlyerPart& part : makeFlyerParts())
        mesh.append(part.mesh);
    return mesh;
}

} // namespace assetgen
