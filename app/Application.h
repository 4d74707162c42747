#pragma once

#include "app/Game.h"
#include "app/GamepadSlot.h"
#include "app/Settings.h"
#include "render/SceneFiles.h"

#include <INIReader.h>

#include <future>
#include <memory>

struct GLFWwindow;

// The game process: the settings, the window and its context, the game (Game) once the context
// exists, and the paced frame loop.
class Application {
public:
    Application();
    ~Application();

    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    void run();

private:
    void createWindow();
    // The cursor is free while the game is paused and captured while it runs.
    void followPause();
    bool isWindowShown() const;
    static void onFocus(GLFWwindow* window, int focused);
    static void onRefresh(GLFWwindow* window);

    // The longest a resting (paused) game waits for the window's events before it reads the
    // gamepad again.
    static constexpr double restSeconds = 0.05;

    // Read on a thread of its own from the start (readSceneFilesAhead).
    std::future<SceneFiles> sceneFiles;
    INIReader settingsReader;
    Settings settings;
    GLFWwindow* window = nullptr; // released by glfwTerminate
    std::unique_ptr<Game> game;   // goes before glfwTerminate, with its GL objects
    GamepadSlot gamepad;
    bool cursorFree = false;
};
