#pragma once

#include "render/GlName.h"
#include "render/resources/MeshData.h"
#include <glm/mat4x4.hpp>

#include <cstdint>
#include <memory>

class Material;
class Pipeline;

// One uploaded mesh: vertex array, a static buffer per attribute (0 position, 1 normal, 2 uv)
// and the index buffer, drawn with its material. Sole owner of its GL names: move-only, and a
// moved-from mesh owns nothing.
class Mesh {
public:
    // Needs a current GL context.
    Mesh(const MeshData& data, std::shared_ptr<Material> shading);

    // Draws once with the model matrix. Makes the material's pipeline current only when it is not
    // previousPipeline (null, the first draw of a frame: always); returns that pipeline for the next
    // draw.
    const Pipeline* draw(const glm::mat4& model, const Pipeline* previousPipeline) const;
    // The same geometry shaded with another material (the ghost is the flyer's mesh, see-through).
    const Pipeline* draw(const glm::mat4& model, const Pipeline* previousPipeline, const Material& shading) const;

    // 0 once moved from: the indices went with the vertex array.
    std::uint32_t drawnIndexCount() const { return vertexArray ? indexCount : 0; }
    const std::shared_ptr<Material>& sharedMaterial() const { return material; }

private:
    GlVertexArray vertexArray;
    GlBuffer positionBuffer;
    GlBuffer normalBuffer;
    GlBuffer uvBuffer;
    GlBuffer indexBuffer;
    std::uint32_t indexCount = 0;
    std::shared_ptr<Material> material; // null once moved from
};
