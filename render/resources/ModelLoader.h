#pragma once

#include "render/resources/Material.h"
#include "render/resources/MeshData.h"
#include "render/resources/Model.h"

#include <filesystem>
#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

class Pipeline;

// What model import needs from the render state.
struct ModelLibrary {
    const ModelRegistry& models;                // a model filed under the file's stem is reused
    MaterialRegistry& materials;                // textures made for models are filed here under the stem
    const Pipeline* texturePipeline;            // not owned
    std::shared_ptr<Material> fallbackMaterial; // for a model whose texture file is missing
    std::ostream& log;                          // where a model's import and its texture's loading are said
};

// The meshes of a model file in scene order, positions multiplied by scale, normals as read
// (zero where the file has none). A file Assimp cannot read says
// "Could not import model '<path>': <Assimp's text>" on `log` and gives no meshes.
std::vector<MeshData> readMeshes(const std::filesystem::path& path, float scale, std::ostream& log);

// A model file read ahead of making its model (no GL needed): its meshes, and what the import
// had to say, said on the library's log when the model is made so that the log keeps its order.
struct ModelFile {
    std::filesystem::path path;
    std::vector<MeshData> meshes;
    std::string importMessage;
};

ModelFile readModelFile(const std::filesystem::path& path, float scale);

// The model of a file, named after its stem, every mesh with one material: the one passed, else
// the registry's under the stem, else a new texture from "<assetPaths::texturesFolder><stem>.jpg" (filed in
// the registry), else the library's fallback. A model already registered under the stem is
// returned as it is. Does not register the result. Needs a current GL context.
std::shared_ptr<Model> loadModel(const ModelLibrary& library, const std::filesystem::path& path, float scale,
                                 std::shared_ptr<Material> material);
// The same for a file read ahead; one file can make several models (with other materials).
std::shared_ptr<Model> loadModel(const ModelLibrary& library, const ModelFile& file,
                                 std::shared_ptr<Material> material);
