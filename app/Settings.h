#pragma once

#include "app/Controls.h"

#include <INIReader.h>

#include <iosfwd>
#include <optional>
#include <string>

// The values of the settings file, checked so that every one of them gives a working
// window and a usable picture. A new one starts with every default of the settings table.
struct Settings {
    Settings();

    int width{};
    int height{};
    int refreshRate{};
    bool fullscreen{};
    std::string title;
    // The share of the window's width and height the scene is drawn at, 0.25 to 1; nothing for
    // auto, where it is chosen every frame to hold the refresh rate.
    std::optional<float> renderScale;
    float fov{}; // vertical field of view, degrees
    float near{};
    float far{};
    float brightness{};
    bool ghost{};       // race a ghost of the best run, with split times at every ring
    bool guide{};       // the arrow toward the target ring and the ring count in the HUD
    bool hints{};       // the target ring's hint above the times
    std::string course; // the id of the course the game starts on
    float volume{};     // of every sound, 0 (silent) to 1
    Controls controls;  // [input] and [keys]

    float fovRadians() const;
    float frameTime() const; // milliseconds per frame
};

// Parses the file at `absolutePath`. Anything that is not a readable regular file (missing,
// a directory, a FIFO, a device) is reported on `log` and gives an empty reader: all defaults.
INIReader openSettingsFile(const std::string& absolutePath, std::ostream& log);

// Reads every key of the settings table. A value that cannot give a window or a picture is
// reported on `log` in one line, naming the key, the value and the default that replaces it; so
// is a key given more than once, which takes the first value.
Settings readSettings(const INIReader& reader, std::ostream& log);
