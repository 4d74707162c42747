#pragma once

#include "app/Controls.h"

#include <INIReader.h>

#include <iosfwd>
#include <optional>
#include <string>

// The values of the settings file, checked so that every one of them gives a working
// window and a usable picture.
struct Settings {
    int width = 800;
    int height = 800;
    int refreshRate = 60;
    bool fullscreen = false;
    std::string title = "Vovu5";
    // The share of the window's width and height the scene is drawn at, 0.25 to 1; nothing for
    // auto, where it is chosen every frame to hold the refresh rate.
    std::optional<float> renderScale;
    float fov = 60.0f; // vertical field of view, degrees
    float near = 0.1f;
    float far = 1000.0f;
    float brightness = 1.0f;
    bool ghost = true;   // race a ghost of the best run, with split times at every ring
    bool guide = true;   // the arrow toward the target ring and the ring count in the HUD
    float volume = 0.8f; // of every sound, 0 (silent) to 1
    Controls controls;   // [input] and [keys]

    float fovRadians() const;
    float frameTime() const; // milliseconds per frame
};

// Parses the file at `absolutePath`. Anything that is not a readable regular file (missing,
// a directory, a FIFO, a device) is reported on `log` and gives an empty reader: all defaults.
INIReader openSettingsFile(const std::string& absolutePath, std::ostream& log);

// Reads the keys in file order. A value that cannot give a window or a picture is reported on
// `log`, naming the key and the value, and replaced by its default.
Settings readSettings(const INIReader& reader, std::ostream& log);
