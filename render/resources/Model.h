#pragma once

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
    Model(const MeshData& data, std::shared_ptr<Material> material, std::string name);
    Model(std::vector<Mesh>&& meshes, std::string name);

    // Inserts the identity for an absent uid; an existing instance keeps its matrix.
    void addInstance(UID uid);
    void setInstanceMatrix(UID uid, const glm::mat4& matrix);
    void removeInstance(UID uid);

    // Every instance times every mesh, threading the pipeline UID from draw to draw (see Mesh::draw).
    UID draw(UID previousPipeline) const;

    std::vector<Mesh> meshes;
    std::string name; // generator name, or the stem of the imported file
    std::unordered_map<UID, glm::mat4> instances;
};

// The render state's models by name; the name may differ from the model's own.
using ModelRegistry = std::unordered_map<std::string, std::shared_ptr<Model>>;
