/*
 * Maps longitude and latitude to directions and builds the sky sphere from them, row by row from
 * the bottom pole to the top. Mesh positions and the painted sky both rely on skyDirection, so
 * changing the mapping moves both together.
 */
#include "SkydomeModel.h"

#include <cmath>
#include <numbers>
#include <vector>

namespace assetgen {
namespace {

ObjVertex domeVertex(const SkydomeShape& shape, float u, float v)
{
    const glm::vec3 direction = skyDirection(u, v);
    // The negated direction points the normal at the centre, where the viewer is.
    return {shape.radius * direction, {u, v}, -direction};
}

} // namespace

glm::vec3 skyDirection(float u, float v)
{
    const float longitude = 2.0f * std::numbers::pi_v<float> * u;
    // Runs from -90 degrees at v = 0 to +90 degrees at v = 1, with the horizon at v = 0.5.
    const float latitude = std::numbers::pi_v<float> * (v - 0.5f);
    return {std::cos(latitude) * std::cos(longitude), std::sin(latitude), std::cos(latitude) * std::sin(longitude)};
}

// Each pole has one vertex per column, at the column's middle u, so the texture does not twist
// there; the triangles that would collapse onto a pole are left out.
ObjMesh makeSkydomeMesh(const SkydomeShape& shape)
{
    ObjMesh mesh;
    const auto columns = static_cast<std::uint32_t>(shape.segments);
    const auto rows = static_cast<std::uint32_t>(shape.rings);
    std::vector<std::uint32_t> rowStart;
    for (std::uint32_t j = 0; j <= rows; ++j) {
        const float v = static_cast<float>(j) / static_cast<float>(rows);
        const bool pole = j == 0 || j == rows;
        // Rows differ in length, so each row's first index is recorded instead of being computed
        // from a fixed stride.
        rowStart.push_back(static_cast<std::uint32_t>(mesh.vertices().size()));
        // With 32 segments a pole row has 32 vertices and other rows have 33, the last repeating
        // the first position with u = 1 so the texture does not run backwards across the seam.
        for (std::uint32_t i = 0; i < columns + (pole ? 0u : 1u); ++i) {
            const float u = (static_cast<float>(i) + (pole ? 0.5f : 0.0f)) / static_cast<float>(columns);
            mesh.addVertex(domeVertex(shape, u, v));
        }
    }
    for (std::uint32_t j = 0; j < rows; ++j) {
        for (std::uint32_t i = 0; i < columns; ++i) {
            const std::uint32_t a = rowStart[j] + i;
            const std::uint32_t above = rowStart[j + 1] + i;
            // In the bottom row a and a + 1 are both the pole, so this triangle would have no
            // area. Below the top pole the tip is the column's own vertex, without the + 1.
            if (j != 0)
                mesh.addTriangle(a, a + 1, above + (j + 1 != rows ? 1u : 0u));
            // Left out in the top row, where above and above + 1 are the same point.
            if (j + 1 != rows)
                mesh.addTriangle(a, above + 1, above);
        }
    }
    return mesh;
}

} // namespace assetgen
