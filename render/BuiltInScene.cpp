#include "render/BuiltInScene.h"

#include "messaging/ModelNames.h"
#include "render/resources/ModelLoader.h"
#include "render/resources/PrimitiveGeometry.h"
#include "render/resources/Texture.h"

#include <glm/geometric.hpp>

namespace {

// The ghost of the best run is the flyer's mesh in pale blue; its pipeline sets the opacity.
constexpr glm::vec3 ghostColor{0.55f, 0.75f, 1.0f};
constexpr glm::vec3 ghostCoefficients{0.5f, 0.6f, 0.4f}; // ambient, diffuse, specular
constexpr float ghostSpecularAlpha = 8.0f;

} // namespace

BuiltInScene::BuiltInScene(const std::shared_ptr<Pipeline>& texPipeline, const std::shared_ptr<Pipeline>& colorPipeline,
                           const SceneFiles& files)
    : woodTexture{makeWoodTexture(texPipeline)}
{
    addColorMaterials(materials, colorPipeline);
    fallbackMaterial = makeFallbackMaterial(colorPipeline);

    const std::shared_ptr<Material> red = materials.at("redMat");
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

    const ModelLibrary library{models, materials, texPipeline, fallbackMaterial};
    models[modelNames::pelorin] = loadModel(library, files.pelorin, nullptr);
    models[modelNames::greyRing] = loadModel(library, files.ring, materials.at("greyMat"));
    models[modelNames::greenRing] = loadModel(library, files.ring, materials.at("greenMat"));
    materials["skydome"] = makeSkydomeTexture(texPipeline);
    models[modelNames::skydome] = loadModel(library, files.skydome, materials.at("skydome"));
}

void BuiltInScene::addGhost(const std::shared_ptr<Pipeline>& ghostPipeline)
{
    ghostMaterial = std::make_shared<Material>(ghostPipeline, ghostColor, ghostCoefficients, ghostSpecularAlpha);
    models[modelNames::ghost] = std::make_shared<Model>(std::vector<Mesh>{}, modelNames::ghost);
}
