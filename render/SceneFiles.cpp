/*
 * Reads the catalogue's model files into a list and looks them up by path, one linear search
 * serving both.
 */
#include "render/SceneFiles.h"

#include "render/SceneModel.h"

#include <algorithm>
#include <utility>

namespace {

const ModelFile* findIn(const std::vector<ModelFile>& files, const std::filesystem::path& path)
{
    const auto found =
        std::find_if(files.begin(), files.end(), [&](const ModelFile& file) { return file.path == path; });
    // The pointer goes into the vector itself, so it dangles once the vector reallocates or is
    // destroyed.
    return found != files.end() ? &*found : nullptr;
}

} // namespace

SceneFiles::SceneFiles(std::vector<ModelFile> readFiles) : files{std::move(readFiles)} {}

const ModelFile* SceneFiles::find(const std::filesystem::path& path) const
{
    return findIn(files, path);
}

SceneFiles readSceneFiles()
{
    std::vector<ModelFile> files;
    // The two ring rows share a file, so four rows give three reads, and the first row's scale
    // counts for both.
    for (const SceneModel& model : sceneModels)
        if (!findIn(files, model.file))
            files.push_back(readModelFile(model.file, model.scale));
    return SceneFiles{std::move(files)};
}
