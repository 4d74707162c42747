#include "app/Game.h"

#include "audio/SoundSystem.h"
#include "render/RenderState.h"
#include "render/SceneFiles.h"

#include <cassert>
#include <iostream>

namespace {

std::unique_ptr<RenderState> makeRenderer(MessageBus& bus, const GameConfig& config, const SceneFiles* files)
{
    if (!config.view)
        return nullptr;
    assert(files && "a renderer needs the scene's files");
    return std::make_unique<RenderState>(&bus, *config.view, *files);
}

std::unique_ptr<SoundSystem> makeSound(MessageBus& bus, const GameConfig& config)
{
    if (!config.soundVolume)
        return nullptr;
    return std::make_unique<SoundSystem>(&bus, *config.soundVolume, std::cout);
}

} // namespace

Game::Game(const GameConfig& config, const SceneFiles* sceneFiles)
    : state_{&bus_, config.courses, config.firstCourse, config.ghost}, renderer_{makeRenderer(bus_, config,
                                                                                              sceneFiles)},
      sound_{makeSound(bus_, config)}, frames{bus_, state_, renderer_.get(), config.controls}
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
