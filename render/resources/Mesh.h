#pragma once

#include "messaging/UID.h"
#include "render/GlName.h"
#include "render/resources/MeshData.h"
#include <glm/mat4x4.hpp>

#include <cstdint>
#include <memory>

class Material;

// Passed as the previous pipeline to the first draw of a frame: matches no pipeline.
inline constexpr UID noPipeline{-1};

// One uploaded mesh: vertex array, a static buffer per attribute (0 position, 1 normal, 2 uv)
// and the index buffer, drawn with its material. Sole owner of its GL names: move-only, and a
// moved-from mesh owns nothing.
class Mesh {
public:
    // Needs a current GL context.
    Mesh(const MeshData& data, std::shared_ptr<Material> shading);

    // Draws once with the model matrix. Makes the material's pipeline current only when its UID
    // differs from previousPipeline; returns that pipeline's UID for the next draw.
    UID draw(const glm::mat4& model, UID previousPipeline) const;
    // The same geometry shaded with another material (the ghost is the flyer's mesh, see-through).
    UID draw(const glm::mat4& model, UID previousPipeline, const Material& shading) const;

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
