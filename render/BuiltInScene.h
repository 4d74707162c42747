#pragma once

#include "render/DirectionalLight.h"
#include "render/SceneFiles.h"
#include "render/resources/Material.h"
#include "render/resources/Model.h"

#include <iosfwd>
#include <memory>

class Pipeline;
class Texture;

// The game's own scene, loaded once: the light, the colour materials, the wood texture of "cube",
// the generated models (cube, sphere, the three debug cylinders) and the models of the scene's
// catalogue (SceneModel.h: the flyer, the two rings and the sky dome), made from their files as
// read ahead into `files`, and "ghost", which has no meshes of its own: its instances are drawn
// with the flyer's, in a material of the see-through ghost pipeline.
struct BuiltInScene {
    // Needs a current GL context; the pipelines are the renderer's and outlive the scene.
    struct Pipelines {
        const Pipeline* tex;   // lit textures: the wood, the flyer
        const Pipeline* color; // lit flat colours: the rings, the debug shapes
        const Pipeline* ghost; // the see-through ghost
        const Pipeline* sky;   // the sky's texture as it is
    };
    // What the textures' loading and the models' imports say goes to `log`.
    BuiltInScene(const Pipelines& pipelines, const SceneFiles& files, std::ostream& log);

    std::shared_ptr<Texture> woodTexture;
    MaterialRegistry materials;
    std::shared_ptr<Material> fallbackMaterial; // magenta, for models whose texture is missing
    ModelRegistry models;
    DirectionalLight directionalLight;
    std::shared_ptr<Material> ghostMaterial;
};
