#pragma once

#include "render/resources/Mesh.h"

#include <glm/mat4x4.hpp>

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

class Pipeline;

// Meshes in order, drawn once for every model matrix the renderer gives: where the model's
// instances are is the scene's business, not the model's.
class Model {
public:
    // A model of exactly one mesh.
    Model(const MeshData& data, std::shared_ptr<Material> material, std::string modelName);
    Model(std::vector<Mesh>&& parts, std::string modelName);

    // Every matrix times every mesh, threading the current pipeline from draw to draw (see
    // Mesh::draw).
    const Pipeline* draw(const std::vector<glm::mat4>& matrices, const Pipeline* previousPipeline) const;
    // As draw, but with `shape`'s meshes shaded with `shading`: a model without meshes of its own
    // borrows another's geometry instead of uploading it twice.
    const Pipeline* drawAs(const Model& shape, const Material& shading, const std::vector<glm::mat4>& matrices,
                           const Pipeline* previousPipeline) const;

    // The members keep the names the design gives them, so their accessors take other plain ones.
    const std::vector<Mesh>& meshList() const { return meshes; }
    const std::string& ownName() const { return name; }

private:
    std::vector<Mesh> meshes;
    std::string name; // generator name, or the stem of the imported file
};

// The render state's models by name; the name may differ from the model's own.
using ModelRegistry = std::unordered_map<std::string, std::shared_ptr<Model>>;
