#pragma once

#include <filesystem>
#include <string>

// A folder to start the game in, removed with everything in it when it goes: the game's asset
// folders linked in, and a settings file of the test's own in assets/settings/settings.ini.
class GameFolder {
public:
    explicit GameFolder(const std::string& settings);
    GameFolder(); // an empty folder: no assets at all
    ~GameFolder();
    GameFolder(const GameFolder&) = delete;
    GameFolder& operator=(const GameFolder&) = delete;

    std::filesystem::path settingsPath() const { return path / "assets" / "settings" / "settings.ini"; }
    // Makes assets/<folder> a folder of its own whose files link the game's, so that a test can
    // take one away or put another file in its place.
    void linkFilesOf(const std::string& folder) const;

    std::filesystem::path path;
};
