#pragma once

#include "messaging/Transform.h"
#include "messaging/UID.h"
#include "render/resources/Mesh.h"

#include <glm/mat4x4.hpp>

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

// What the render state draws: meshes in order, and one model matrix per scene object that
// currently shows the model.
class Model {
public:
    // A model of exactly one mesh.
    Model(const MeshData& data, std::shared_ptr<Material> material, std::string modelName);
    Model(std::vector<Mesh>&& parts, std::string modelName);

    // Inserts the identity for an absent uid; an existing instance keeps its matrix.
    void addInstance(UID uid);
    void setInstanceMatrix(UID uid, const glm::mat4& matrix);
    // Also forgets the instance's previous matrix: shown again, it appears where it is put.
    void removeInstance(UID uid);

    // At the start of a simulation tick: the newest matrices become the previous ones.
    void keepAsPrevious();
    // A jump (a reset): until the next tick, every instance is drawn where it is.
    void forgetPrevious();

    // Every instance times every mesh, threading the pipeline UID from draw to draw (see Mesh::draw).
    // An instance is drawn `blend` of the way from its previous matrix to its newest one; with
    // blend 1, or without a previous matrix, exactly at the newest.
    UID draw(UID previousPipeline, float blend = 1.0f) const;
    // As draw, but every instance shows `shape`'s meshes shaded with `shading`: a model without
    // meshes of its own borrows another's geometry instead of uploading it twice.
    UID drawAs(const Model& shape, const Material& shading, UID previousPipeline, float blend = 1.0f) const;

    // The members keep the names the design gives them, so their accessors take other plain ones.
    const std::vector<Mesh>& meshList() const { return meshes; }
    const std::string& ownName() const { return name; }
    const std::unordered_map<UID, glm::mat4>& instanceMatrices() const { return instances; }

private:
    glm::mat4 drawnMatrix(UID uid, const glm::mat4& newest, float blend) const;

    std::vector<Mesh> meshes;
    std::string name;                                     // generator name, or the stem of the imported file
    std::unordered_map<UID, glm::mat4> instances;         // as of the newest tick
    std::unordered_map<UID, glm::mat4> previousInstances; // as of the tick before
};

// The render state's models by name; the name may differ from the model's own.
using ModelRegistry = std::unordered_map<std::string, std::shared_ptr<Model>>;
