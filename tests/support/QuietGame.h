#pragma once

#include "app/Game.h"
#include "support/NullLog.h"

#include <memory>

// The whole game with a log that no one reads.
inline std::unique_ptr<Game> quietGame(const GameConfig& config = {}, const SceneFiles* sceneFiles = nullptr)
{
    return std::make_unique<Game>(config, nullLog(), sceneFiles);
}
