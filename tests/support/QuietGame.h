#pragma once

#include "app/Game.h"
#include "support/CaptureStream.h"

#include <memory>

// The whole game, built without its start-up lines (the first reset's) reaching the console.
inline std::unique_ptr<Game> quietGame(const GameConfig& config = {}, const SceneFiles* sceneFiles = nullptr)
{
    CaptureStream console;
    return std::make_unique<Game>(config, sceneFiles);
}
