#pragma once

#include "app/InputState.h"
#include "app/PlayState.h"
#include "app/TickAccumulator.h"

#include <cstdint>
#include <iosfwd>
#include <memory>
#include <vector>

class GameState;
class InputDevice;
class MessageBus;
class MessageBase;
class RenderState;
class Scene;

// One drawn frame of the game, the same for the executable, the tests and the benchmarks: the
// simulation ticks that the real time since the previous frame holds, then the particles and the
// picture. Window-system work (polling events, swapping buffers) is the caller's.
class FrameStep {
public:
    // The scene and the renderer come together: without them a frame runs only the simulation
    // (tests and benchmarks without a window). What a paused game does not do is said on `log`.
    FrameStep(MessageBus& messageBus, GameState& gameState, Scene* scene, RenderState* renderState,
              const Controls& controls, std::ostream& log);
    ~FrameStep();

    // The frame that starts at `nowNs` on the monotonic clock. Each tick runs the input step
    // (held keys on every tick, the frame's cursor motion with the first tick only, a key press
    // once), the bus delivery, the sparks along the tick's path and one game update; the
    // particles age by the frame's real time; then the picture is drawn between the last two
    // ticks. A frame between two ticks runs none and only draws. Returns false once the player
    // has asked to quit (Escape).
    //
    // Once a tick's input has paused the game, the frame runs no more ticks, and what that tick's
    // update posted waits for the resume. The frames after it run the input step's paused reading
    // (help, mute, the pause and quit keys) and deliver what it posted at once; one that delivered
    // something draws the same picture again with it: no tick, no game update, no spark ageing, no
    // change of the render scale. The frame that resumes delivers what waited, then runs one tick,
    // however long the pause was.
    bool run(const InputDevice& device, std::int64_t nowNs);

    // A paused game rests: its frames draw only when the picture may have changed (something was
    // delivered, or the picture was lost), and nothing while the picture is not shown.
    // Whether the last frame drew a picture to show.
    bool drewFrame() const { return drewLast; }
    // The window's picture was lost (exposed by the desktop): the next frame draws it again.
    void pictureLost() { redrawWanted = true; }
    // Whether the window can be seen at all (not minimised or unmapped). A paused game draws
    // nothing while it cannot; once it can again, it draws.
    void showPicture(bool shown);

    // The window lost focus: the game pauses after the next tick.
    void pause() { input.requestPause(); }
    bool isPaused() const { return play.isPaused(); }
    const PlayState& playState() const { return play; }

    // One tick as a frame of exactly one tick's time, without drawing and without the clock: for
    // tools and tests that step the game by hand and draw when they choose. Returns as run().
    bool step(const InputDevice& device);

    int ticks() const { return lastTicks; } // run by the last frame

private:
    bool stillPaused(const InputDevice& device);
    void rest();
    void readInput(const InputDevice& device);
    void deliverHeldOverFirst();
    void runTicks(const InputDevice& device);
    void runTick(const InputDevice& device, float particleAge);
    void render();

    MessageBus& bus;
    GameState& game;
    Scene* scene;          // not owned; null without the renderer
    RenderState* renderer; // not owned; may be null
    PlayState play;
    InputState input;
    std::vector<std::shared_ptr<MessageBase>> heldOver; // the paused tick's posts, for the resume
    TickAccumulator clock;
    int lastTicks = 0;
    bool quit = false;
    bool drewLast = false;
    bool redrawWanted = false; // a paused frame draws: something changed or the picture was lost
    bool pictureShown = true;
};
