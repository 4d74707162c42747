#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace assetgen {

struct ObjVertex {
    glm::vec3 position{0.0f};
    glm::vec2 uv{0.0f};     // v = 0 is the bottom row of the texture picture
    glm::vec3 normal{0.0f}; // unit length, on the visible side
};

// A triangle mesh written as Wavefront OBJ text. Triangles are counter-clockwise seen from the
// side meant to be visible, which is what the game's back-face culling keeps.
class ObjMesh {
public:
    std::uint32_t addVertex(const ObjVertex& vertex);
    void addTriangle(std::uint32_t a, std::uint32_t b, std::uint32_t c);
    void append(const ObjMesh& other);

    const std::vector<ObjVertex>& vertices() const { return vertexList; }
    const std::vector<glm::uvec3>& triangles() const { return triangleList; }

    // One v, vt and vn line per vertex and "f v/vt/vn" triangles. Numbers are printed with five
    // decimals so the text is the same on every run.
    std::string toObjText(const std::string& comment) const;
    bool write(const std::filesystem::path& path, const std::string& comment) const;

private:
    std::vector<ObjVertex> vertexList;
    std::vector<glm::uvec3> triangleList;
};

} // namespace assetgen
