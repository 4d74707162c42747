#include "app/Game.h"

#include "audio/SoundSystem.h"
#include "render/RenderState.h"
#include "render/SceneFiles.h"

#include <cassert>

namespace {

std::unique_ptr<RenderState> makeRenderer(MessageBus& bus, const GameConfig& config, const SceneFiles* files,
                                          std::ostream& log)
{
    if (!config.view)
        return nullptr;
    assert(files && "a renderer needs the scene's files");
    return std::make_unique<RenderState>(&bus, *config.view, *files, log);
}

std::unique_ptr<SoundSystem> makeSound(MessageBus& bus, const GameConfig& config, std::ostream& log)
{
    if (!config.soundVolume)
        return nullptr;
    return std::make_unique<SoundSystem>(&bus, *config.soundVolume, log);
}

} // namespace

Game::Game(const GameConfig& config, std::ostream& log, const SceneFiles* sceneFiles)
    : state_{&bus_, log, config.courses, config.firstCourse, config.ghost}, renderer_{makeRenderer(bus_, config,
                                                                                                   sceneFiles, log)},
      sound_{makeSound(bus_, config, log)}, frames{bus_, state_, renderer_.get(), config.controls, log}
{
    state_.startCourse();
    if (!renderer_)
        return;
    renderer_->setKeyNames(config.hudKeys);
    if (config.renderScale)
        renderer_->setRenderScale(*config.renderScale);
    else
        renderer_->holdFrameTime(config.frameTime);
}

Game::~Game() = default;

void Game::draw()
{
    renderer_->render();
}
