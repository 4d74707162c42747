/*
 * Uploads a mesh's geometry into GL buffers and draws it as indexed triangles. The constructor
 * records the buffers in one vertex array, so a draw has only that to bind. Each draw returns the
 * pipeline it leaves current, which lets the next one skip a needless switch.
 */
#include "render/resources/Mesh.h"

#include "render/Pipeline.h"
#include "render/resources/Material.h"

#include <glm/gtc/type_ptr.hpp>
#include <glm/mat3x3.hpp>
#include <glm/matrix.hpp>

#include <utility>

namespace {

// Needs the mesh's vertex array bound, since the attribute setup is recorded there along with the
// buffer bound here. Stride 0 means tightly packed, so an Element must be exactly `components`
// floats.
template <typename Element>
GlBuffer uploadAttribute(GLuint location, GLint components, const std::vector<Element>& elements)
{
    GlBuffer buffer = GlBuffer::create();
    glBindBuffer(GL_ARRAY_BUFFER, buffer.get());
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(elements.size() * sizeof(Element)), elements.data(),
                 GL_STATIC_DRAW);
    glEnableVertexAttribArray(location);
    glVertexAttribPointer(location, components, GL_FLOAT, GL_FALSE, 0, nullptr);
    return buffer;
}

} // namespace

Mesh::Mesh(const MeshData& data, std::shared_ptr<Material> shading)
    : vertexArray{GlVertexArray::create()},
      indexCount{static_cast<std::uint32_t>(data.indices.size())}, material{std::move(shading)}
{
    glBindVertexArray(vertexArray.get());
    positionBuffer = uploadAttribute(0, 3, data.positions);
    normalBuffer = uploadAttribute(1, 3, data.normals);
    uvBuffer = uploadAttribute(2, 2, data.uvs); // may be empty; the attribute stays enabled

    indexBuffer = GlBuffer::create();
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer.get());
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.indices.size() * sizeof(std::uint32_t)),
                 data.indices.data(), GL_STATIC_DRAW);
    // The vertex array goes first: the index buffer binding is part of its state, so clearing that
    // binding while it is still bound would detach the indices from the mesh.
    glBindVertexArray(0);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
}

const Pipeline* Mesh::draw(const glm::mat4& model, const Pipeline* previousPipeline) const
{
    if (!material)
        return previousPipeline; // moved from
    return draw(model, previousPipeline, *material);
}

const Pipeline* Mesh::draw(const glm::mat4& model, const Pipeline* previousPipeline, const Material& shading) const
{
    if (!vertexArray)
        return previousPipeline; // moved from
    const Pipeline& pipeline = *shading.pipeline;
    if (&pipeline != previousPipeline)
        pipeline.use();

    pipeline.setUniform("modelMatrix", model);
    // The inverse transpose keeps normals perpendicular to their surface under uneven scaling: a
    // scale of 2 along x halves a normal's x. The model matrix must be invertible.
    const glm::mat3 normalMatrix{glm::transpose(glm::inverse(model))};
    glUniformMatrix3fv(pipeline.getUniformLocation("normalMatrix"), 1, GL_FALSE, glm::value_ptr(normalMatrix));
    shading.setUniforms();

    glBindVertexArray(vertexArray.get());
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(indexCount), GL_UNSIGNED_INT, nullptr);
    glBindVertexArray(0);
    return &pipeline;
}
