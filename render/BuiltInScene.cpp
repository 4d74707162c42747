#include "render/BuiltInScene.h"

#include "messaging/ModelNames.h"
#include "render/SceneModel.h"
#include "render/resources/MaterialNames.h"
#include "render/resources/ModelLoader.h"
#include "render/resources/PrimitiveGeometry.h"
#include "render/resources/Texture.h"

#include <glm/geometric.hpp>

#include <string_view>
#include <utility>

namespace {

// The ghost of the best run is the flyer's mesh in pale blue; its pipeline sets the opacity.
constexpr glm::vec3 ghostColor{0.55f, 0.75f, 1.0f};
constexpr glm::vec3 ghostCoefficients{0.5f, 0.6f, 0.4f}; // ambient, diffuse, specular
constexpr float ghostSpecularAlpha = 8.0f;

// A catalogue row's material from the registry. The sky's texture is made the first time a row
// names it, just before the sky's model, so that its loading message keeps its place.
std::shared_ptr<Material> materialOf(const SceneModel& row, MaterialRegistry& materials, const Pipeline* skyPipeline,
                                     std::ostream& log)
{
    if (!row.material)
        return nullptr; // loadModel finds or makes the texture named after the file
    if (std::string_view{row.material} == materialNames::skydome && !materials.contains(row.material))
        materials[row.material] = makeSkydomeTexture(skyPipeline, log);
    return materials.at(row.material);
}

// The row's model from its file as read ahead; a file that was not is read now.
std::shared_ptr<Model> importModel(const ModelLibrary& library, const SceneModel& row, const SceneFiles& files,
                                   std::shared_ptr<Material> material)
{
    if (const ModelFile* file = files.find(row.file))
        return loadModel(library, *file, std::move(material));
    return loadModel(library, readModelFile(row.file, row.scale), std::move(material));
}

} // namespace

BuiltInScene::BuiltInScene(const Pipelines& pipelines, const SceneFiles& files, std::ostream& log)
    : woodTexture{makeWoodTexture(pipelines.tex, log)}
{
    addColorMaterials(materials, pipelines.color);
    fallbackMaterial = makeFallbackMaterial(pipelines.color);

    const std::shared_ptr<Material> red = materials.at(materialNames::red);
    models[modelNames::cube] =
        std::make_shared<Model>(createCubeGeometry(3.0f, 3.0f, 3.0f), woodTexture, modelNames::cube);
    models[modelNames::sphere] = std::make_shared<Model>(createSphereGeometry(1.0f), red, modelNames::sphere);
    models[modelNames::cylinderX] = std::make_shared<Model>(
        createCylinderXGeometry(debugCylinderLength, debugCylinderRadius), red, modelNames::cylinderX);
    models[modelNames::cylinderY] = std::make_shared<Model>(
        createCylinderGeometry(debugCylinderLength, debugCylinderRadius), red, modelNames::cylinderY);
    models[modelNames::cylinderZ] = std::make_shared<Model>(
        createCylinderZGeometry(debugCylinderLength, debugCylinderRadius), red, modelNames::cylinderZ);

    directionalLight.color = glm::vec3{0.8f};
    directionalLight.direction = glm::normalize(glm::vec3{0.0f, -1.0f, -1.0f});

    const ModelLibrary library{models, materials, pipelines.tex, fallbackMaterial, log};
    for (const SceneModel& row : sceneModels) {
        std::shared_ptr<Material> material = materialOf(row, materials, pipelines.sky, log);
        std::shared_ptr<Model> model = importModel(library, row, files, std::move(material));
        models[row.name] = std::move(model); // registered only now: loadModel reuses a model filed under its stem
    }
    ghostMaterial = std::make_shared<Material>(pipelines.ghost, ghostColor, ghostCoefficients, ghostSpecularAlpha);
    models[modelNames::ghost] = std::make_shared<Model>(std::vector<Mesh>{}, modelNames::ghost);
}
