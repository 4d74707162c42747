#pragma once

#include "render/resources/ModelLoader.h"

#include <cstddef>
#include <filesystem>
#include <vector>

// The files of the scene's catalogue (SceneModel.h), each read once without a GL context: both
// rings are made from one file. Reading them is a good part of the game's start-up, so the game
// reads them on a thread of its own while it opens the window.
class SceneFiles {
public:
    SceneFiles() = default; // none read ahead: the scene reads each file as it makes its model
    explicit SceneFiles(std::vector<ModelFile> readFiles);

    // The file read from `path`, or null when it was not read ahead.
    const ModelFile* find(const std::filesystem::path& path) const;
    std::size_t fileCount() const { return files.size(); }

private:
    std::vector<ModelFile> files;
};

// Reads every file of the catalogue, in the catalogue's order. Any thread; says nothing (each
// file keeps what its import said, for when its model is made).
SceneFiles readSceneFiles();
