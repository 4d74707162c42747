#pragma once

#include "app/AutopilotAuthors.h"
#include "app/FrameStep.h"
#include "app/GameConfig.h"
#include "game/GameState.h"
#include "messaging/MessageBus.h"

#include <cstdint>
#include <iosfwd>
#include <memory>

class InputDevice;
class RenderState;
class Scene;
class SceneFiles;
class SoundSystem;

// The whole game in one object, the same for the executable, the tests, the benchmarks and the
// tools: the bus and its participants (the game state first, then the scene the renderer draws,
// then the sound when the configuration asks for it), the renderer and the frame step that runs
// them. A new participant of the bus
// is a new member here, built after the bus, and is given the log.
// Members are built in declaration order and destroyed in reverse, so the bus outlives them all.
class Game {
public:
    // With a view, the GL context must be current and `sceneFiles` holds the built-in scene's
    // files (readSceneFiles); without one they are not read. Starts the first run. Every line the
    // game writes for the player goes to `log`, the host's (the application's is the console),
    // which outlives the game.
    Game(const GameConfig& config, std::ostream& log, const SceneFiles* sceneFiles = nullptr);
    ~Game();

    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    // One drawn frame starting at `nowNs` on the monotonic clock (see FrameStep::run); false once
    // the player has asked to quit.
    // The autopilot's times for courses without an author's time join the game before the frame
    // that follows their flights.
    bool frame(const InputDevice& device, std::int64_t nowNs)
    {
        autopilotAuthors.deliverTo(state_);
        return frames.run(device, nowNs);
    }
    // One tick without drawing (see FrameStep::step).
    bool step(const InputDevice& device)
    {
        autopilotAuthors.deliverTo(state_);
        return frames.step(device);
    }
    // Waits for the autopilot's times and hands them to the game (tests and tools that must know).
    void waitForAutopilotTimes() { autopilotAuthors.deliverTo(state_, true); }
    // Draws the newest tick as it is. Needs the renderer.
    void draw();

    MessageBus& bus() { return bus_; }
    const GameState& state() const { return state_; }
    // Null without a view.
    RenderState* renderer() { return renderer_.get(); }
    // What the renderer draws; null without a view.
    const Scene* scene() const { return scene_.get(); }
    // Null unless the configuration has a sound volume.
    SoundSystem* sound() { return sound_.get(); }
    FrameStep& frameStep() { return frames; }

private:
    MessageBus bus_;
    GameState state_;
    std::unique_ptr<RenderState> renderer_;
    std::unique_ptr<Scene> scene_;
    std::unique_ptr<SoundSystem> sound_;
    FrameStep frames;
    AutopilotAuthors autopilotAuthors;
};
