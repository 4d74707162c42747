/*
 * Builds a throwaway directory under the system's temporary folder, its asset folders linked to
 * those in the source tree.
 */
#include "GameFolder.h"

#include <fstream>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

const fs::path gameAssets = fs::path{VOVU5_SOURCE_DIR} / "assets";

} // namespace

GameFolder::GameFolder()
{
    static int counter = 0;
    // The process id keeps test programs running side by side apart, the counter the folders
    // within one.
    path = fs::temp_directory_path() / ("vovu5-e2e-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    fs::create_directories(path);
}

GameFolder::GameFolder(const std::string& settings) : GameFolder{}
{
    fs::create_directories(path / "assets" / "settings");
    for (const auto& entry : fs::directory_iterator{gameAssets})
        if (entry.is_directory() && entry.path().filename() != "settings")
            fs::create_directory_symlink(entry.path(), path / "assets" / entry.path().filename());
    std::ofstream{settingsPath()} << settings;
}

GameFolder::~GameFolder()
{
    std::error_code ignored;
    // Links are deleted, not followed, so the game's own assets survive.
    fs::remove_all(path, ignored);
}

void GameFolder::linkFilesOf(const std::string& folder) const
{
    const fs::path own = path / "assets" / folder;
    // Takes away only the link; a folder already filled by an earlier call would make this throw.
    fs::remove(own);
    fs::create_directory(own);
    for (const auto& entry : fs::directory_iterator{gameAssets / folder})
        fs::create_symlink(entry.path(), own / entry.path().filename());
}
