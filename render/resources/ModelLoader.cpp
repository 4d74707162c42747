#include "render/resources/ModelLoader.h"

#include "render/AssetPaths.h"
#include "render/resources/Texture.h"

#include <assimp/Importer.hpp>
#include <assimp/mesh.h>
#include <assimp/postprocess.h>
#include <assimp/scene.h>

#include <sstream>
#include <string>
#include <utility>

namespace {

// Assimp's real-time quality preset without its material step: the game reads no material from a
// model file, and that step leaks its tables when it rejects a file's materials.
constexpr unsigned importSteps = aiProcessPreset_TargetRealtime_Quality & ~aiProcess_RemoveRedundantMaterials;

// Assimp checks a file's indices only in its debug builds: a face that names a vertex the mesh
// does not have would make the draw read past the vertex buffer, so it is left out whole.
void appendFace(std::vector<std::uint32_t>& indices, const aiFace& face, unsigned vertexCount)
{
    if (!face.mIndices)
        return;
    for (unsigned i = 0; i < face.mNumIndices; ++i)
        if (face.mIndices[i] >= vertexCount)
            return;
    indices.insert(indices.end(), face.mIndices, face.mIndices + face.mNumIndices);
}

// Assimp leaves any of the arrays null when the file has no such data: a point cloud has no
// normals, a mesh without "vt" no texture coordinates.
MeshData toMeshData(const aiMesh& source, float scale)
{
    const unsigned count = source.mVertices ? source.mNumVertices : 0;
    MeshData mesh;
    mesh.positions.reserve(count);
    for (unsigned i = 0; i < count; ++i) {
        const aiVector3D& v = source.mVertices[i];
        mesh.positions.emplace_back(v.x * scale, v.y * scale, v.z * scale);
    }
    mesh.normals.assign(count, glm::vec3{0.0f});
    if (source.mNormals)
        for (unsigned i = 0; i < count; ++i)
            mesh.normals[i] = {source.mNormals[i].x, source.mNormals[i].y, source.mNormals[i].z};
    if (source.mTextureCoords[0] && count > 0)
        for (unsigned i = 0; i < count; ++i)
            mesh.uvs.emplace_back(source.mTextureCoords[0][i].x, source.mTextureCoords[0][i].y);
    if (source.mFaces)
        for (unsigned f = 0; f < source.mNumFaces; ++f)
            appendFace(mesh.indices, source.mFaces[f], count);
    return mesh;
}

std::shared_ptr<Material> materialFor(const ModelLibrary& library, const std::string& stem,
                                      std::shared_ptr<Material> material)
{
    if (material)
        return material;
    if (const auto found = library.materials.find(stem); found != library.materials.end())
        return found->second;
    const std::filesystem::path imagePath = std::filesystem::absolute(assetPaths::texturesFolder + stem + ".jpg");
    if (!std::filesystem::exists(imagePath))
        return library.fallbackMaterial;
    auto texture = std::make_shared<Texture>(imagePath, library.texturePipeline, textureCoefficients,
                                             textureSpecularAlpha, library.log);
    library.materials[stem] = texture;
    return texture;
}

} // namespace

std::vector<MeshData> readMeshes(const std::filesystem::path& path, float scale, std::ostream& log)
{
    Assimp::Importer importer;
    const aiScene* scene = importer.ReadFile(std::filesystem::absolute(path).string(), importSteps);
    if (!scene) {
        log << "Could not import model '" << path.string() << "': " << importer.GetErrorString() << std::endl;
        return {};
    }
    std::vector<MeshData> meshes;
    if (!scene->mMeshes)
        return meshes;
    meshes.reserve(scene->mNumMeshes);
    for (unsigned i = 0; i < scene->mNumMeshes; ++i)
        if (scene->mMeshes[i])
            meshes.push_back(toMeshData(*scene->mMeshes[i], scale));
    return meshes;
}

ModelFile readModelFile(const std::filesystem::path& path, float scale)
{
    std::ostringstream said;
    ModelFile file{path, readMeshes(path, scale, said), {}};
    file.importMessage = said.str();
    return file;
}

std::shared_ptr<Model> loadModel(const ModelLibrary& library, const std::filesystem::path& path, float scale,
                                 std::shared_ptr<Material> material)
{
    if (const auto found = library.models.find(path.stem().string()); found != library.models.end())
        return found->second;
    return loadModel(library, readModelFile(path, scale), std::move(material));
}

std::shared_ptr<Model> loadModel(const ModelLibrary& library, const ModelFile& file, std::shared_ptr<Material> material)
{
    const std::string stem = file.path.stem().string();
    if (const auto found = library.models.find(stem); found != library.models.end())
        return found->second;
    material = materialFor(library, stem, std::move(material));
    library.log << file.importMessage << std::flush;

    std::vector<Mesh> meshes;
    meshes.reserve(file.meshes.size());
    for (const MeshData& source : file.meshes)
        meshes.emplace_back(source, material);
    return std::make_shared<Model>(std::move(meshes), stem);
}
