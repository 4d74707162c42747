#pragma once

#include <filesystem>
#include <string>

// A folder to start the game in: the game's assets linked in, and a settings file of the test's
// own in assets/settings/settings.ini. Removed with everything in it when it goes.
class SettingsFolder {
public:
    explicit SettingsFolder(const std::string& settings);
    ~SettingsFolder();
    SettingsFolder(const SettingsFolder&) = delete;
    SettingsFolder& operator=(const SettingsFolder&) = delete;

    std::filesystem::path path;
};
