#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <cstdint>
#include <vector>

// CPU-side geometry of one mesh: a triangle list with counter-clockwise front faces.
// normals has one entry per position; uvs as well, or none when the source has no
// texture coordinates.
struct MeshData {
    std::vector<glm::vec3> positions;
    std::vector<std::uint32_t> indices;
    std::vector<glm::vec3> normals;
    std::vector<glm::vec2> uvs;
};
