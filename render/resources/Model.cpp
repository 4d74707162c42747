#include "render/resources/Model.h"

#include <utility>

Model::Model(const MeshData& data, std::shared_ptr<Material> material, std::string name) : name{std::move(name)}
{
    meshes.emplace_back(data, std::move(material));
}

Model::Model(std::vector<Mesh>&& meshes, std::string name) : meshes{std::move(meshes)}, name{std::move(name)} {}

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
}

UID Model::draw(UID previousPipeline) const
{
    for (const auto& [uid, matrix] : instances)
        for (const Mesh& mesh : meshes)
            previousPipeline = mesh.draw(matrix, previousPipeline);
    return previousPipeline;
}
