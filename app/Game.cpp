/*
 * Assembles the game from its configuration and starts the first run. Renderer, scene and sound
 * are optional and stay null when the configuration leaves them out; the scene exists exactly when
 * the renderer does. The frame step takes plain pointers to scene and renderer, so both have to be
 * built before it.
 */
#include "app/Game.h"

#include "audio/SoundSystem.h"
#include "render/RenderState.h"
#include "render/SceneFiles.h"
#include "scene/Scene.h"

#include <cassert>

namespace {

std::unique_ptr<RenderState> makeRenderer(const GameConfig& config, const SceneFiles* files, std::ostream& log)
{
    if (!config.view)
        return nullptr;
    assert(files && "a renderer needs the scene's files");
    return std::make_unique<RenderState>(*config.view, *files, log);
}

// The scene mirrors the models the renderer has.
std::unique_ptr<Scene> makeScene(MessageBus& bus, const GameConfig& config, const RenderState* renderer,
                                 std::ostream& log)
{
    if (!renderer)
        return nullptr;
    // A renderer exists only if config.view was set, so the view can be dereferenced without
    // another check.
    auto scene = std::make_unique<Scene>(&bus, *config.view, renderer->modelNames(), log);
    scene->setKeyNames(config.hudKeys);
    return scene;
}

std::unique_ptr<SoundSystem> makeSound(MessageBus& bus, const GameConfig& config, std::ostream& log)
{
    if (!config.soundVolume)
        return nullptr;
    return std::make_unique<SoundSystem>(&bus, *config.soundVolume, log);
}

} // namespace

// With the autopilot off, it is given an empty course list and starts no thread.
Game::Game(const GameConfig& config, std::ostream& log, const SceneFiles* sceneFiles)
    : state_{&bus_, log, config.courses, config.firstCourse, config.ghost},
      renderer_{makeRenderer(config, sceneFiles, log)}, scene_{makeScene(bus_, config, renderer_.get(), log)},
      sound_{makeSound(bus_, config, log)}, frames{bus_, state_, scene_.get(), renderer_.get(), config.controls, log},
      autopilotAuthors{config.autopilotAuthors ? config.courses : std::vector<Course>{}}
{
    // Every member is built by now, so the scene and the sound already exist when the first run
    // starts.
    state_.startCourse();
    if (!renderer_)
        return;
    if (config.renderScale)
        renderer_->setRenderScale(*config.renderScale);
    else
        renderer_->holdFrameTime(config.frameTime);
}

Game::~Game() = default;

void Game::draw()
{
    renderer_->render(*scene_);
}
