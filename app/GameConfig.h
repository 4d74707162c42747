#pragma once

#include "app/Controls.h"
#include "game/Course.h"
#include "scene/HudKeys.h"
#include "scene/ViewSettings.h"

#include <cstddef>
#include <iosfwd>
#include <optional>
#include <vector>

struct Settings;

// How the HUD names these keys: the help text's lines (helpLines), the help and pause keys.
HudKeys hudKeysOf(const KeyBindings& keys);

// Everything the game is built from, made once from the settings (or by a test or a tool).
struct GameConfig {
    // Every course the player can choose, at least one, and the one the game starts on.
    std::vector<Course> courses{standardCourse};
    std::size_t firstCourse = 0;
    bool ghost = true; // race a ghost of the best run, with split times at every ring
    // The renderer's view; none runs the game without a renderer, which needs no GL context.
    std::optional<ViewSettings> view;
    // The share of the window the scene is drawn at, 0.25 to 1; none chooses it every frame to
    // hold frameTime (render scale auto).
    std::optional<float> renderScale = 1.0f;
    float frameTime = 1000.0f / 60.0f; // milliseconds per drawn frame
    Controls controls;                 // the keys, the mouse's feel, the gamepad's dead zone
    HudKeys hudKeys = hudKeysOf(controls.keys);
    // The sound's volume, 0 (silent) to 1; none opens no sound device (the tests and the tools).
    std::optional<float> soundVolume;
    // The autopilot flies the courses without an author's time for theirs (AutopilotAuthors); off,
    // such a course has no medals (the tests and the tools that do not ask for it).
    bool autopilotAuthors = false;
};

// The configuration of the game in a window whose framebuffer has this size, in pixels, over
// these courses (at least one). The settings' course is looked up by id; an id that none has is
// reported on `log`, naming it and the ids there are, and the first course flies.
GameConfig gameConfigOf(const Settings& settings, int framebufferWidth, int framebufferHeight,
                        std::vector<Course> courses, std::ostream& log);
