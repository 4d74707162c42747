/*
 * Draws a list of meshes once per model matrix, handing the current pipeline from draw to draw.
 * The order is matrix by matrix, so meshes on different pipelines switch again for every matrix.
 * Without matrices or meshes, the pipeline passed in comes back unchanged.
 */
#include "render/resources/Model.h"

#include <utility>

Model::Model(const MeshData& data, std::shared_ptr<Material> material, std::string modelName)
    : name{std::move(modelName)}
{
    meshes.emplace_back(data, std::move(material));
}

Model::Model(std::vector<Mesh>&& parts, std::string modelName) : meshes{std::move(parts)}, name{std::move(modelName)} {}

const Pipeline* Model::draw(const std::vector<glm::mat4>& matrices, const Pipeline* previousPipeline) const
{
    for (const glm::mat4& matrix : matrices)
        for (const Mesh& mesh : meshes)
            previousPipeline = mesh.draw(matrix, previousPipeline);
    return previousPipeline;
}

const Pipeline* Model::drawAs(const Model& shape, const Material& shading, const std::vector<glm::mat4>& matrices,
                              const Pipeline* previousPipeline) const
{
    // One material shades every mesh, so at most one of these draws switches pipeline.
    for (const glm::mat4& matrix : matrices)
        for (const Mesh& mesh : shape.meshes)
            previousPipeline = mesh.draw(matrix, previousPipeline, shading);
    return previousPipeline;
}
