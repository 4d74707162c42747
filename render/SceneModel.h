#pragma once

#include "messaging/ModelNames.h"
#include "render/AssetPaths.h"
#include "render/resources/MaterialNames.h"

#include <string_view>

// One row of the scene's catalogue: a model of the built-in scene imported from a file. The files
// are read ahead without a GL context (readSceneFiles), and the models made from them once the
// context exists (BuiltInScene), both from the catalogue, so adding a model is adding a row.
struct SceneModel {
    const char* name;     // the registry name the game asks for (modelNames)
    const char* file;     // the model file (assetPaths); rows may share one, which is read once
    float scale;          // positions are multiplied by it as the file is read
    const char* material; // a registry material (materialNames); null: the texture named after the file
};

// The catalogue, in the order the models are made and their import messages printed.
inline constexpr SceneModel sceneModels[] = {
    {modelNames::pelorin, assetPaths::pelorinModel, 1.0f, nullptr},
    {modelNames::greyRing, assetPaths::ringModel, 1.0f, materialNames::grey},
    {modelNames::greenRing, assetPaths::ringModel, 1.0f, materialNames::green},
    {modelNames::skydome, assetPaths::skydomeModel, 5.0f, materialNames::skydome},
};

// A file is read once for every row that names it, so those rows must agree on its scale; a name
// is registered once.
constexpr bool isConsistentCatalogue()
{
    for (const SceneModel& a : sceneModels)
        for (const SceneModel& b : sceneModels) {
            const bool sameFile = std::string_view{a.file} == b.file;
            const bool sameName = std::string_view{a.name} == b.name;
            if (&a != &b && (sameName || (sameFile && a.scale != b.scale)))
                return false;
        }
    return true;
}

static_assert(isConsistentCatalogue(), "a model name twice, or one file read at two scales");
