#pragma once

#include "app/Settings.h"
#include "game/GameState.h"
#include "messaging/MessageBus.h"
#include "messaging/UIDFactory.h"
#include "render/SceneFiles.h"

#include <INIReader.h>

#include <future>
#include <memory>

struct GLFWwindow;
class RenderState;

// The game process: window and context, bus, game state and renderer, and the paced frame loop
// (FrameStep runs the frame itself).
// Members are built in declaration order; the bus outlives both of its subscribers.
class Application {
public:
    Application();
    ~Application();

    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    void run();

private:
    void createWindow();

    // Read on a thread of its own from the start (readSceneFilesAhead).
    std::future<SceneFiles> sceneFiles;
    UIDFactory uidFactory;
    MessageBus bus;
    GameState gameState;
    std::unique_ptr<RenderState> renderState;
    INIReader settingsReader;
    Settings settings;
    float frameTime = 0.0f;       // milliseconds between drawn frames; the game's tick is fixed
    GLFWwindow* window = nullptr; // released by glfwTerminate
};
