#pragma once

#include "messaging/UID.h"
#include "render/resources/MeshData.h"

#include <GL/glew.h>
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
    Mesh(const MeshData& data, std::shared_ptr<Material> material);
    ~Mesh();

    Mesh(Mesh&& other) noexcept;
    Mesh& operator=(Mesh&& other) noexcept;
    Mesh(const Mesh&) = delete;
    Mesh& operator=(const Mesh&) = delete;

    // Draws once with the model matrix. Makes the material's pipeline current only when its UID
    // differs from previousPipeline; returns that pipeline's UID for the next draw.
    UID draw(const glm::mat4& model, UID previousPipeline) const;

    std::uint32_t getIndexCount() const { return indexCount; }
    const std::shared_ptr<Material>& getMaterial() const { return material; }

private:
    void release();

    GLuint vertexArray = 0;
    GLuint positionBuffer = 0;
    GLuint indexBuffer = 0;
    GLuint normalBuffer = 0;
    GLuint uvBuffer = 0;
    std::uint32_t indexCount = 0;
    std::shared_ptr<Material> material;
};
