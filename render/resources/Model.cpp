#include "render/resources/Model.h"

#include <utility>

Model::Model(const MeshData& data, std::shared_ptr<Material> material, std::string modelName)
    : name{std::move(modelName)}
{
    meshes.emplace_back(data, std::move(material));
}

Model::Model(std::vector<Mesh>&& parts, std::string modelName) : meshes{std::move(parts)}, name{std::move(modelName)} {}

void Model::addInstance(UID uid)
{
    instances.try_emplace(uid, 1.0f);
}

void Model::setInstanceMatrix(UID uid, const glm::mat4& matrix)
{
    instances.insert_or_assign(uid, matrix);
}

void Model::removeInstance(UID uid)
{
    instances.erase(uid);
    previousInstances.erase(uid);
}

void Model::keepAsPrevious()
{
    previousInstances = instances;
}

void Model::forgetPrevious()
{
    previousInstances.clear();
}

UID Model::draw(UID previousPipeline, float blend) const
{
    for (const auto& [uid, matrix] : instances) {
        const glm::mat4 drawn = drawnMatrix(uid, matrix, blend);
        for (const Mesh& mesh : meshes)
            previousPipeline = mesh.draw(drawn, previousPipeline);
    }
    return previousPipeline;
}

UID Model::drawAs(const Model& shape, const Material& shading, UID previousPipeline, float blend) const
{
    for (const auto& [uid, matrix] : instances) {
        const glm::mat4 drawn = drawnMatrix(uid, matrix, blend);
        for (const Mesh& mesh : shape.meshes)
            previousPipeline = mesh.draw(drawn, previousPipeline, shading);
    }
    return previousPipeline;
}

glm::mat4 Model::drawnMatrix(UID uid, const glm::mat4& newest, float blend) const
{
    if (blend >= 1.0f)
        return newest;
    const auto previous = previousInstances.find(uid);
    if (previous == previousInstances.end() || previous->second == newest)
        return newest;
    return modelMatrix(interpolate(transformOf(previous->second), transformOf(newest), blend));
}
