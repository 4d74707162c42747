#include "render/resources/Mesh.h"

#include "render/Pipeline.h"
#include "render/resources/Material.h"

#include <glm/gtc/type_ptr.hpp>
#include <glm/mat3x3.hpp>
#include <glm/matrix.hpp>

#include <utility>

namespace {

template <typename Element>
GLuint uploadAttribute(GLuint location, GLint components, const std::vector<Element>& elements)
{
    GLuint buffer = 0;
    glGenBuffers(1, &buffer);
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(elements.size() * sizeof(Element)), elements.data(),
                 GL_STATIC_DRAW);
    glEnableVertexAttribArray(location);
    glVertexAttribPointer(location, components, GL_FLOAT, GL_FALSE, 0, nullptr);
    return buffer;
}

} // namespace

Mesh::Mesh(const MeshData& data, std::shared_ptr<Material> material)
    : indexCount{static_cast<std::uint32_t>(data.indices.size())}, material{std::move(material)}
{
    glGenVertexArrays(1, &vertexArray);
    glBindVertexArray(vertexArray);
    positionBuffer = uploadAttribute(0, 3, data.positions);
    normalBuffer = uploadAttribute(1, 3, data.normals);
    uvBuffer = uploadAttribute(2, 2, data.uvs); // may be empty; the attribute stays enabled

    glGenBuffers(1, &indexBuffer);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.indices.size() * sizeof(std::uint32_t)),
                 data.indices.data(), GL_STATIC_DRAW);
    glBindVertexArray(0);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
}

Mesh::~Mesh()
{
    release();
}

Mesh::Mesh(Mesh&& other) noexcept
    : vertexArray{std::exchange(other.vertexArray, 0)}, positionBuffer{std::exchange(other.positionBuffer, 0)},
      indexBuffer{std::exchange(other.indexBuffer, 0)},
      normalBuffer{std::exchange(other.normalBuffer, 0)}, uvBuffer{std::exchange(other.uvBuffer, 0)},
      indexCount{std::exchange(other.indexCount, 0)}, material{std::move(other.material)}
{
}

Mesh& Mesh::operator=(Mesh&& other) noexcept
{
    if (this != &other) {
        release();
        vertexArray = std::exchange(other.vertexArray, 0);
        positionBuffer = std::exchange(other.positionBuffer, 0);
        indexBuffer = std::exchange(other.indexBuffer, 0);
        normalBuffer = std::exchange(other.normalBuffer, 0);
        uvBuffer = std::exchange(other.uvBuffer, 0);
        indexCount = std::exchange(other.indexCount, 0);
        material = std::move(other.material);
    }
    return *this;
}

void Mesh::release()
{
    if (vertexArray == 0)
        return; // moved from: owns nothing
    glDeleteBuffers(1, &positionBuffer);
    glDeleteBuffers(1, &normalBuffer);
    glDeleteBuffers(1, &indexBuffer);
    glDeleteBuffers(1, &uvBuffer);
    glDeleteVertexArrays(1, &vertexArray);
    vertexArray = positionBuffer = normalBuffer = indexBuffer = uvBuffer = 0;
    indexCount = 0;
    material.reset();
}

UID Mesh::draw(const glm::mat4& model, UID previousPipeline) const
{
    if (!material)
        return previousPipeline; // moved from
    const Pipeline& pipeline = *material->pipeline;
    if (pipeline.getUID() != previousPipeline)
        pipeline.use();

    pipeline.setUniform("modelMatrix", model);
    const glm::mat3 normalMatrix{glm::transpose(glm::inverse(model))};
    glUniformMatrix3fv(pipeline.getUniformLocation("normalMatrix"), 1, GL_FALSE, glm::value_ptr(normalMatrix));
    material->setUniforms();

    glBindVertexArray(vertexArray);
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(indexCount), GL_UNSIGNED_INT, nullptr);
    glBindVertexArray(0);
    return pipeline.getUID();
}
