/*
 * Builds box, sphere and cylinder meshes as indexed triangles. Each builder appends vertices in a
 * fixed order and derives its indices from that order by arithmetic, so the two must change
 * together. A position is stored more than once where its normal or texture coordinates differ.
 * The x and z cylinders rotate the finished y cylinder and keep its index list.
 */
#include "render/resources/PrimitiveGeometry.h"

#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>

#include <array>
#include <cmath>

namespace {

constexpr int segments = 12;    // around the axis, 30 degrees each
constexpr int sphereBands = 12; // pole to pole, 15 degrees each

// Appends to all three arrays at once, so that one index addresses a vertex's position, normal and
// uv.
void addVertex(MeshData& mesh, glm::vec3 position, glm::vec3 normal, glm::vec2 uv)
{
    mesh.positions.push_back(position);
    mesh.normals.push_back(normal);
    mesh.uvs.push_back(uv);
}

void addTriangle(MeshData& mesh, std::uint32_t a, std::uint32_t b, std::uint32_t c)
{
    mesh.indices.insert(mesh.indices.end(), {a, b, c});
}

// `turn` must be a pure rotation: it is applied to normals as well as positions, and a mirroring
// would reverse the winding, since the indices stay unchanged.
template <typename Turn>
MeshData turned(MeshData mesh, Turn turn)
{
    for (glm::vec3& position : mesh.positions)
        position = turn(position);
    for (glm::vec3& normal : mesh.normals)
        normal = turn(normal);
    return mesh;
}

} // namespace

MeshData createCubeGeometry(float width, float height, float depth)
{
    const float w = width / 2, h = height / 2, d = depth / 2;
    struct Face {
        glm::vec3 normal;
        std::array<glm::vec3, 4> corners;
    };
    const std::array<Face, 6> faces{{
        {{0, 0, 1}, {{{-w, -h, d}, {w, -h, d}, {w, h, d}, {-w, h, d}}}},
        {{0, 0, -1}, {{{w, -h, -d}, {-w, -h, -d}, {-w, h, -d}, {w, h, -d}}}},
        {{1, 0, 0}, {{{w, -h, d}, {w, -h, -d}, {w, h, -d}, {w, h, d}}}},
        {{-1, 0, 0}, {{{-w, -h, -d}, {-w, -h, d}, {-w, h, d}, {-w, h, -d}}}},
        {{0, 1, 0}, {{{-w, h, -d}, {-w, h, d}, {w, h, d}, {w, h, -d}}}},
        {{0, -1, 0}, {{{-w, -h, -d}, {w, -h, -d}, {w, -h, d}, {-w, -h, d}}}},
    }};
    const std::array<glm::vec2, 4> cornerUvs{{{0, 0}, {1, 0}, {1, 1}, {0, 1}}};

    MeshData mesh;
    for (const Face& face : faces) {
        // Taken before the face's four vertices are added: the third face has base 8 and gives
        // triangles 8, 9, 10 and 10, 11, 8.
        const auto base = static_cast<std::uint32_t>(mesh.positions.size());
        for (int corner = 0; corner < 4; ++corner)
            addVertex(mesh, face.corners[corner], face.normal, cornerUvs[corner]);
        addTriangle(mesh, base, base + 1, base + 2);
        addTriangle(mesh, base + 2, base + 3, base);
    }
    return mesh;
}

MeshData createCylinderGeometry(float height, float radius)
{
    const float bottom = -height / 2, top = height / 2;
    const glm::vec3 down{0, -1, 0}, up{0, 1, 0};
    MeshData mesh;
    // Vertices 0 and 1 are the cap centres. Column i then takes 2 + 4i to 5 + 4i: bottom cap,
    // bottom side, top cap, top side; cap and side differ in normal.
    addVertex(mesh, {0, bottom, 0}, down, {0.5f, 0.5f});
    addVertex(mesh, {0, top, 0}, up, {0.5f, 0.5f});
    // 13 columns: the last repeats the first with u = 1, the side's texture seam
    for (int i = 0; i <= segments; ++i) {
        // pi / 6 is a full turn over 12 segments, so this step and `segments` change together.
        const float angle = static_cast<float>(i) * glm::pi<float>() / 6;
        const float x = radius * std::cos(angle), z = radius * std::sin(angle);
        // Fits the cap's disc into the unit square: at angle 0, x = radius gives (1, 0.5). A zero
        // radius would divide by zero here.
        const glm::vec2 capUv{x / (2 * radius) + 0.5f, z / (2 * radius) + 0.5f};
        const glm::vec3 side = glm::normalize(glm::vec3{x, 0, z});
        const float u = static_cast<float>(i) / segments;
        addVertex(mesh, {x, bottom, z}, down, capUv);
        addVertex(mesh, {x, bottom, z}, side, {u, 0});
        addVertex(mesh, {x, top, z}, up, capUv);
        addVertex(mesh, {x, top, z}, side, {u, 1});
    }
    for (std::uint32_t i = 0; i < segments; ++i) {
        const std::uint32_t a = 4 * i;
        const bool last = i == segments - 1; // caps close on the first rim vertex
        addTriangle(mesh, 0, a + 2, last ? 2 : a + 6);
        addTriangle(mesh, 1, last ? 4 : a + 8, a + 4);
        // The side does not wrap as the caps do: for i = 11 it ends on column 12 (vertices 51 and
        // 53), so u runs on to 1 instead of back to 0.
        addTriangle(mesh, a + 3, a + 9, a + 7);
        addTriangle(mesh, a + 9, a + 3, a + 5);
    }
    return mesh;
}

MeshData createCylinderXGeometry(float height, float radius)
{
    // (0, 1, 0) becomes (-1, 0, 0), so the top cap ends up at -x.
    return turned(createCylinderGeometry(height, radius), [](glm::vec3 v) { return glm::vec3{-v.y, v.x, v.z}; });
}

MeshData createCylinderZGeometry(float height, float radius)
{
    // (0, 1, 0) becomes (0, 0, 1), so the top cap ends up at +z.
    return turned(createCylinderGeometry(height, radius), [](glm::vec3 v) { return glm::vec3{v.x, -v.z, v.y}; });
}

MeshData createSphereGeometry(float radius)
{
    MeshData mesh;
    // one pole copy per column, so each cap triangle gets its own u
    for (int k = 0; k <= segments; ++k) {
        const float u = static_cast<float>(k) / segments;
        addVertex(mesh, {0, radius, 0}, {0, 1, 0}, {u, 0});
        addVertex(mesh, {0, -radius, 0}, {0, -1, 0}, {u, 1});
    }
    for (int j = 1; j < sphereBands; ++j) {
        const float polar = static_cast<float>(j) * glm::pi<float>() / sphereBands;
        for (int k = 0; k <= segments; ++k) {
            const float azimuth = static_cast<float>(k) * 2 * glm::pi<float>() / segments;
            const glm::vec3 position{radius * std::sin(polar) * std::cos(azimuth), radius * std::cos(polar),
                                     radius * std::sin(polar) * std::sin(azimuth)};
            addVertex(mesh, position, glm::normalize(position),
                      {static_cast<float>(k) / segments, static_cast<float>(j) / sphereBands});
        }
    }
    // The pole pairs come first (north 2k, south 2k + 1), then the rings of latitude 1 to
    // sphereBands - 1, each of `columns` vertices.
    constexpr std::uint32_t columns = segments + 1;
    constexpr std::uint32_t firstRing = 2 * columns;
    // j starts at 1; 0 would wrap the unsigned j - 1. Ring 1 starts at 26, ring 2 at 39, ring 11
    // at 156, ending at 168.
    const auto ringStart = [](std::uint32_t j) { return firstRing + (j - 1) * columns; };
    constexpr std::uint32_t lastRing = sphereBands - 1;
    for (std::uint32_t k = 0; k < segments; ++k) {
        addTriangle(mesh, 2 * k, ringStart(1) + k + 1, ringStart(1) + k);
        addTriangle(mesh, ringStart(lastRing) + k, ringStart(lastRing) + k + 1, 2 * k + 1);
    }
    for (std::uint32_t j = 2; j <= lastRing; ++j) {
        for (std::uint32_t k = 0; k < segments; ++k) {
            // a lies on the ring nearer the north pole and b below it in the same column; the quad
            // is split along the diagonal from a + 1 to b.
            const std::uint32_t a = ringStart(j - 1) + k;
            const std::uint32_t b = ringStart(j) + k;
            addTriangle(mesh, b, a + 1, b + 1);
            addTriangle(mesh, a + 1, b, a);
        }
    }
    return mesh;
}
