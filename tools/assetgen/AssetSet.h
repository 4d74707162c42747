#pragma once

#include <filesystem>

namespace assetgen {

// Writes every generated model, texture, icon and sound below `assetsDir` (models/, textures/,
// icons/ and sounds/, created when missing) and names each file on std::cout. Returns false, after saying which file
// on std::cerr, if one could not be written. FreeImage must be initialised.
bool writeAssets(const std::filesystem::path& assetsDir);

} // namespace assetgen
