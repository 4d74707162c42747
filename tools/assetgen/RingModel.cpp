/*
 * Builds a torus as a grid of vertices, one row per step around the hole, then joins neighbouring
 * grid points into two triangles per cell.
 */
#include "RingModel.h"

#include <cmath>
#include <numbers>

namespace assetgen {

// Seam rows and columns are duplicated so u and v run the full 0..1 without wrapping back.
ObjMesh makeRingMesh(const RingShape& shape)
{
    ObjMesh mesh;
    // The tube's centre line lies inside the outer edge by one tube radius: 3.1 - 0.35 = 2.75 by
    // default.
    const float centreRadius = shape.outerRadius - shape.tubeRadius;
    const float twoPi = 2.0f * std::numbers::pi_v<float>;
    for (int i = 0; i <= shape.segments; ++i) {
        const float u = static_cast<float>(i) / static_cast<float>(shape.segments);
        const glm::vec3 radial{std::cos(twoPi * u), std::sin(twoPi * u), 0.0f};
        for (int j = 0; j <= shape.tubeSegments; ++j) {
            const float v = static_cast<float>(j) / static_cast<float>(shape.tubeSegments);
            // Already unit length, as radial is a unit vector at right angles to Z.
            const glm::vec3 normal = std::cos(twoPi * v) * radial + glm::vec3{0.0f, 0.0f, std::sin(twoPi * v)};
            mesh.addVertex({centreRadius * radial + shape.tubeRadius * normal, {u, v}, normal});
        }
    }
    const auto stride = static_cast<std::uint32_t>(shape.tubeSegments + 1);
    for (std::uint32_t i = 0; i < static_cast<std::uint32_t>(shape.segments); ++i) {
        for (std::uint32_t j = 0; j < static_cast<std::uint32_t>(shape.tubeSegments); ++j) {
            // With 12 tube segments the stride is 13, so cell (1, 0) has a = 13 and b = 26. The
            // corner order below makes the triangles face out of the tube; swapping two corners
            // would get them culled.
            const std::uint32_t a = i * stride + j;
            const std::uint32_t b = (i + 1) * stride + j;
            mesh.addTriangle(a, b, b + 1);
            mesh.addTriangle(a, b + 1, a + 1);
        }
    }
    return mesh;
}

} // namespace assetgen
