/*
 * Renders the flyer over a sky disc into an oversized grid of samples, then averages that grid
 * down to the icon. Sky and flyer write into the same SampleGrid, whose depth values decide which
 * flyer surface stays visible. The mesh is projected once to grid coordinates, and each triangle
 * that faces the viewer is then rasterised with texture and light. Averaging comes last and reads
 * only colour and alpha, so depth matters just while the flyer is drawn.
 */
#include "FlyerIcon.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/mat3x3.hpp>

#include "FlyerModel.h"
#include "FlyerTexture.h"

namespace assetgen {
namespace {

constexpr int samplesPerSide = 4;    // per pixel and direction: edges stay smooth even at 16 px
constexpr float discRadius = 0.47f;  // of the icon's side: a little margin inside the square
constexpr float flyerExtent = 0.86f; // of the icon's side taken by the flyer's longer projected side

constexpr glm::vec3 skyTop{0.42f, 0.70f, 0.98f};
constexpr glm::vec3 skyBottom{0.86f, 0.94f, 1.0f};
constexpr glm::vec3 rim{0.16f, 0.36f, 0.70f};
constexpr float rimWidth = 0.035f; // of the icon's side

// Orthographic view: screen x to the right, screen y up, depth toward the viewer.
struct View {
    glm::vec3 right;
    glm::vec3 up;
    glm::vec3 toViewer;
};

View iconView()
{
    // The viewer sits above, behind and left of the flyer, so its nose points to the upper right.
    const glm::vec3 toViewer = glm::normalize(glm::vec3{-0.55f, 1.0f, -0.75f});
    // The cross product makes the direction (0.35, 0.25, 1) appear exactly vertical on screen. The
    // nose, along +Z, has a positive share of both right and up, which tilts it to the upper
    // right. Taking up as toViewer x right keeps the three axes right-handed, so the picture is
    // not mirrored.
    const glm::vec3 right = glm::normalize(glm::cross(glm::vec3{0.35f, 0.25f, 1.0f}, toViewer));
    return {right, glm::cross(toViewer, right), toViewer};
}

// A fresh sample is transparent and infinitely far away, so the first triangle to reach it passes
// the depth test.
struct Sample {
    glm::vec3 colour{0.0f};
    float alpha = 0.0f;
    float depth = -std::numeric_limits<float>::infinity();
};

// The picture at samplesPerSide x samplesPerSide samples per pixel, row 0 at the top.
class SampleGrid {
public:
    // The cast comes before the multiplication so that the product is computed in std::size_t
    // rather than int.
    explicit SampleGrid(int sideLength) : side{sideLength}, samples(static_cast<std::size_t>(sideLength) * sideLength)
    {
    }

    // Indices are not checked here; callers keep x and y within 0 to side - 1.
    Sample& at(int x, int y) { return samples[static_cast<std::size_t>(y) * side + x]; }
    const Sample& at(int x, int y) const { return samples[static_cast<std::size_t>(y) * side + x]; }

    const int side;

private:
    std::vector<Sample> samples;
};

void paintSky(SampleGrid& grid)
{
    // All lengths scale with the grid. For a 16 px icon the side is 64 samples, the radius 30.08
    // and the rim begins at 27.84, a little over half a pixel wide after averaging.
    const float centre = 0.5f * static_cast<float>(grid.side);
    const float radius = discRadius * static_cast<float>(grid.side);
    const float rimStart = radius - rimWidth * static_cast<float>(grid.side);
    for (int y = 0; y < grid.side; ++y)
        for (int x = 0; x < grid.side; ++x) {
            const glm::vec2 offset{static_cast<float>(x) + 0.5f - centre, static_cast<float>(y) + 0.5f - centre};
            const float distance = glm::length(offset);
            if (distance > radius)
                continue;
            // Depth is left at minus infinity, so the sky never hides any part of the flyer.
            Sample& sample = grid.at(x, y);
            const float height = (offset.y + radius) / (2.0f * radius); // 0 at the top
            sample.colour = distance > rimStart ? rim : glm::mix(skyTop, skyBottom, height);
            sample.alpha = 1.0f;
        }
}

glm::vec3 textureAt(const Image& texture, glm::vec2 uv)
{
    // v = 0 is the texture's bottom row.
    const int x = std::clamp(static_cast<int>(uv.x * static_cast<float>(texture.width())), 0, texture.width() - 1);
    const int y =
        std::clamp(static_cast<int>((1.0f - uv.y) * static_cast<float>(texture.height())), 0, texture.height() - 1);
    return texture.at(x, y);
}

glm::vec3 shade(glm::vec3 albedo, glm::vec3 normal)
{
    // The brightness factor runs from 0.55 for surfaces turned away from the light to 1.15 for
    // those facing it. The final min is therefore needed: an albedo of 1.0 in full light would
    // otherwise reach 1.15.
    const glm::vec3 toLight = glm::normalize(glm::vec3{-0.3f, 1.0f, 0.4f});
    return glm::min(albedo * (0.55f + 0.6f * std::max(0.0f, glm::dot(normal, toLight))), glm::vec3{1.0f});
}

// Screen position in samples (x right, y down) and depth (larger is nearer) of every vertex,
// scaled so that the flyer's projection fills flyerExtent of the grid around its centre.
std::vector<glm::vec3> project(const ObjMesh& mesh, const View& view, int side)
{
    std::vector<glm::vec3> projected;
    glm::vec2 low{std::numeric_limits<float>::infinity()};
    glm::vec2 high{-std::numeric_limits<float>::infinity()};
    for (const ObjVertex& v : mesh.vertices()) {
        const glm::vec3 p{glm::dot(v.position, view.right), glm::dot(v.position, view.up),
                          glm::dot(v.position, view.toViewer)};
        low = glm::min(low, glm::vec2{p});
        high = glm::max(high, glm::vec2{p});
        projected.push_back(p);
    }
    const glm::vec2 middle = 0.5f * (low + high);
    // One scale for both axes keeps the proportions, and the longer side sets it: on a 64-sample
    // grid that side becomes 55.04 samples. The mesh must have some extent on screen, or this
    // divides by zero.
    const float scale = flyerExtent * static_cast<float>(side) / std::max(high.x - low.x, high.y - low.y);
    const float centre = 0.5f * static_cast<float>(side);
    // y is negated because rows count downwards. Depth stays in model units, which is enough since
    // depths are only compared with each other.
    for (glm::vec3& p : projected)
        p = {centre + (p.x - middle.x) * scale, centre - (p.y - middle.y) * scale, p.z};
    return projected;
}

// Twice the signed area of triangle a, b, p; the sign tells on which side of the line from a to b
// the point lies.
float edge(glm::vec2 a, glm::vec2 b, glm::vec2 p)
{
    return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
}

void drawTriangle(SampleGrid& grid, const ObjMesh& mesh, const std::vector<glm::vec3>& screen, glm::uvec3 corners,
                  const Image& texture)
{
    const glm::vec3 a = screen[corners[0]];
    const glm::vec3 b = screen[corners[1]];
    const glm::vec3 c = screen[corners[2]];
    // Front faces arrive with a negative area because project() flips y. Dividing the edge values
    // by this area cancels the sign, so the inside test works for either winding.
    const float area = edge(a, b, c);
    if (area == 0.0f)
        return;
    // The bounding box is cut to the grid, which keeps every at() call below in range.
    const int x0 = std::max(0, static_cast<int>(std::floor(std::min({a.x, b.x, c.x}))));
    const int x1 = std::min(grid.side - 1, static_cast<int>(std::ceil(std::max({a.x, b.x, c.x}))));
    const int y0 = std::max(0, static_cast<int>(std::floor(std::min({a.y, b.y, c.y}))));
    const int y1 = std::min(grid.side - 1, static_cast<int>(std::ceil(std::max({a.y, b.y, c.y}))));
    const ObjVertex& va = mesh.vertices()[corners[0]];
    const ObjVertex& vb = mesh.vertices()[corners[1]];
    const ObjVertex& vc = mesh.vertices()[corners[2]];
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
            const glm::vec2 p{static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f};
            // Barycentric weights: each belongs to the corner opposite its edge, and together they
            // sum to 1. Zero weights count as inside, so a sample exactly on a shared edge is not
            // dropped by both triangles.
            const glm::vec3 weight = glm::vec3{edge(b, c, p), edge(c, a, p), edge(a, b, p)} / area;
            if (weight.x < 0.0f || weight.y < 0.0f || weight.z < 0.0f)
                continue;
            // Plain linear interpolation is exact for depth and uv because the view is
            // orthographic; a perspective view would need a correction.
            const float depth = weight.x * a.z + weight.y * b.z + weight.z * c.z;
            Sample& sample = grid.at(x, y);
            // At equal depth the triangle drawn first stays.
            if (depth <= sample.depth)
                continue;
            const glm::vec2 uv = weight.x * va.uv + weight.y * vb.uv + weight.z * vc.uv;
            const glm::vec3 normal = glm::normalize(weight.x * va.normal + weight.y * vb.normal + weight.z * vc.normal);
            sample = {shade(textureAt(texture, uv), normal), 1.0f, depth};
        }
}

void drawFlyer(SampleGrid& grid)
{
    const View view = iconView();
    const ObjMesh mesh = makeFlyerMesh();
    const Image texture = makeFlyerTexture();
    const std::vector<glm::vec3> screen = project(mesh, view, grid.side);
    for (const glm::uvec3& t : mesh.triangles()) {
        const auto& v = mesh.vertices();
        // The facing test uses model positions, so it does not depend on the y flip in project().
        const glm::vec3 face = glm::cross(v[t[1]].position - v[t[0]].position, v[t[2]].position - v[t[0]].position);
        if (glm::dot(face, view.toViewer) > 0.0f) // counter-clockwise front faces only
            drawTriangle(grid, mesh, screen, t, texture);
    }
}

// Box filter over each pixel's samples: coverage becomes alpha, colours are weighted by it.
RgbaImage resolve(const SampleGrid& grid, int size)
{
    // The grid's side must be size * samplesPerSide, as makeFlyerIcon() sets it up.
    RgbaImage image{size, size};
    constexpr float count = samplesPerSide * samplesPerSide;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            glm::vec3 colour{0.0f};
            float alpha = 0.0f;
            for (int sy = 0; sy < samplesPerSide; ++sy)
                for (int sx = 0; sx < samplesPerSide; ++sx) {
                    const Sample& sample = grid.at(x * samplesPerSide + sx, y * samplesPerSide + sy);
                    colour += sample.colour * sample.alpha;
                    alpha += sample.alpha;
                }
            // Dividing by alpha, not count, keeps transparent samples from darkening the edge.
            // With 8 of 16 samples covered, the colour is the mean of those 8 and alpha is 0.5.
            image.at(x, y) = alpha > 0.0f ? glm::vec4{colour / alpha, alpha / count} : glm::vec4{0.0f};
        }
    return image;
}

} // namespace

RgbaImage makeFlyerIcon(int size)
{
    SampleGrid grid{size * samplesPerSide};
    // The sky must come first: it overwrites colours without a depth test and would paint over the
    // flyer.
    paintSky(grid);
    drawFlyer(grid);
    return resolve(grid, size);
}

} // namespace assetgen
