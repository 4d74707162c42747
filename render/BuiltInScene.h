#pragma once

#include "render/DirectionalLight.h"
#include "render/SceneFiles.h"
#include "render/resources/Material.h"
#include "render/resources/Model.h"

#include <memory>

class Pipeline;
class Texture;

// The game's own scene, loaded once: the light, the colour materials, the wood texture of "cube",
// the generated models (cube, sphere, the three debug cylinders) and the models of the scene's
// catalogue (SceneModel.h: the flyer, the two rings and the sky dome), made from their files as
// read ahead into `files`.
struct BuiltInScene {
    // Needs a current GL context.
    BuiltInScene(const std::shared_ptr<Pipeline>& texPipeline, const std::shared_ptr<Pipeline>& colorPipeline,
                 const SceneFiles& files);

    // "ghost" has no meshes of its own: its instances are drawn with the flyer's, in a material of
    // the given see-through pipeline.
    void addGhost(const std::shared_ptr<Pipeline>& ghostPipeline);

    std::shared_ptr<Texture> woodTexture;
    MaterialRegistry materials;
    std::shared_ptr<Material> fallbackMaterial; // magenta, for models whose texture is missing
    ModelRegistry models;
    DirectionalLight directionalLight;
    std::shared_ptr<Material> ghostMaterial;
};
