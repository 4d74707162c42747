#include "app/Game.h"

#include "render/RenderState.h"
#include "render/SceneFiles.h"

#include <cassert>

namespace {

std::unique_ptr<RenderState> makeRenderer(MessageBus& bus, const GameConfig& config, const SceneFiles* files)
{
    if (!config.view)
        return nullptr;
    assert(files && "a renderer needs the scene's files");
    return std::make_unique<RenderState>(&bus, *config.view, *files);
}

} // namespace

Game::Game(const GameConfig& config, const SceneFiles* sceneFiles)
    : state_{&bus_, config.course, config.ghost}, renderer_{makeRenderer(bus_, config, sceneFiles)},
      frames{bus_, state_, renderer_.get(), config.controls}
{
    state_.reset(false);
    if (!renderer_)
        return;
    renderer_->setKeyNames(config.hudKeys);
    if (config.renderScale)
        renderer_->setRenderScale(*config.renderScale);
    else
        frames.holdFrameTime(config.frameTime);
}

Game::~Game() = default;

void Game::draw()
{
    renderer_->render();
}
