/*
 * Builds a temporary directory with linked assets and a written settings file, and deletes it on
 * destruction.
 */
#include "SettingsFolder.h"

#include <fstream>
#include <unistd.h>

namespace fs = std::filesystem;

SettingsFolder::SettingsFolder(const std::string& settings)
{
    static int counter = 0;
    path = fs::temp_directory_path() /
        ("vovu5-e2e-folder-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    fs::create_directories(path / "assets" / "settings");
    for (const char* folder : {"shaders", "models", "textures", "fonts", "sounds"})
        fs::create_directory_symlink(fs::path{VOVU5_SOURCE_DIR} / "assets" / folder, path / "assets" / folder);
    std::ofstream{path / "assets" / "settings" / "settings.ini"} << settings;
}

SettingsFolder::~SettingsFolder()
{
    // Removes the links themselves without following them, so the assets they point to stay.
    fs::remove_all(path);
}
