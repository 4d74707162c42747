/*
 * Collects vertices and index triples and prints them as OBJ text. Callers add vertices first and
 * use the returned indices for triangles, since nothing here checks that an index exists. The text
 * is built whole in memory, and writing a file is only a matter of sending that string out.
 */
#include "ObjMesh.h"

#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>

namespace assetgen {
namespace {

// Rounds to the printed precision first so that tiny negatives do not come out as "-0.00000".
std::string number(float value)
{
    // For example, -0.000001 scales to -0.1 and rounds to -0.0; adding +0.0 turns that into plain
    // zero.
    const float rounded = std::round(value * 100000.0f) / 100000.0f + 0.0f;
    char text[32];
    std::snprintf(text, sizeof text, "%.5f", static_cast<double>(rounded));
    return text;
}

} // namespace

std::uint32_t ObjMesh::addVertex(const ObjVertex& vertex)
{
    vertexList.push_back(vertex);
    return static_cast<std::uint32_t>(vertexList.size() - 1);
}

void ObjMesh::addTriangle(std::uint32_t a, std::uint32_t b, std::uint32_t c)
{
    triangleList.emplace_back(a, b, c);
}

void ObjMesh::append(const ObjMesh& other)
{
    // Must be read before the insert, while it still counts only this mesh's vertices. With 3
    // vertices here, the other mesh's triangle (0, 1, 2) becomes (3, 4, 5).
    const auto offset = static_cast<std::uint32_t>(vertexList.size());
    vertexList.insert(vertexList.end(), other.vertexList.begin(), other.vertexList.end());
    for (const glm::uvec3& triangle : other.triangleList)
        triangleList.push_back(triangle + offset);
}

std::string ObjMesh::toObjText(const std::string& comment) const
{
    std::ostringstream out;
    // Splitting at line breaks gives every line its own "# "; an empty comment writes none.
    std::istringstream lines{comment};
    for (std::string line; std::getline(lines, line);)
        out << "# " << line << '\n';
    // The three lists run in the same vertex order, so one index serves for position, uv and
    // normal in the faces below.
    for (const ObjVertex& v : vertexList)
        out << "v " << number(v.position.x) << ' ' << number(v.position.y) << ' ' << number(v.position.z) << '\n';
    for (const ObjVertex& v : vertexList)
        out << "vt " << number(v.uv.x) << ' ' << number(v.uv.y) << '\n';
    for (const ObjVertex& v : vertexList)
        out << "vn " << number(v.normal.x) << ' ' << number(v.normal.y) << ' ' << number(v.normal.z) << '\n';
    for (const glm::uvec3& t : triangleList) {
        out << 'f';
        for (int corner = 0; corner < 3; ++corner) {
            const std::uint32_t index = t[corner] + 1; // OBJ indices start at 1
            out << ' ' << index << '/' << index << '/' << index;
        }
        out << '\n';
    }
    return out.str();
}

bool ObjMesh::write(const std::filesystem::path& path, const std::string& comment) const
{
    // Binary mode keeps '\n' as it is on Windows too, so the bytes do not depend on the platform.
    std::ofstream file{path, std::ios::binary};
    file << toObjText(comment);
    // A failed open leaves the stream in a failed state, so this test covers it too.
    return static_cast<bool>(file);
}

} // namespace assetgen
