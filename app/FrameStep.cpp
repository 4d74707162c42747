#include "app/FrameStep.h"

#include "app/InputDevice.h"
#include "game/GameState.h"
#include "messaging/MessageBus.h"
#include "render/RenderState.h"
#include "scene/Scene.h"

namespace {

// The device as every tick of one frame sees it: the keys as they are, the cursor where it was
// read when the frame began. The input step measures motion from its previous reading, so the
// frame's motion goes with its first tick and the later ticks carry none.
class FrameInput : public InputDevice {
public:
    explicit FrameInput(const InputDevice& source)
        : device{source}, cursor{source.cursorPosition()}, pad{source.gamepad()}
    {
    }

    bool isPressed(int key) const override { return device.isPressed(key); }
    glm::dvec2 cursorPosition() const override { return cursor; }
    std::optional<GLFWgamepadstate> gamepad() const override { return pad; }

private:
    const InputDevice& device;
    glm::dvec2 cursor;
    std::optional<GLFWgamepadstate> pad; // read once a frame, like the cursor
};

} // namespace

FrameStep::FrameStep(MessageBus& messageBus, GameState& gameState, Scene* drawnScene, RenderState* renderState,
                     const Controls& controls, std::ostream& log)
    : bus{messageBus}, game{gameState}, scene{drawnScene}, renderer{renderState}, play{controls.keys, log},
      input{controls}, clock{GameState::ticksPerSecond}
{
}

FrameStep::~FrameStep() = default;

bool FrameStep::run(const InputDevice& device, std::int64_t nowNs)
{
    const FrameInput frameInput{device};
    drewLast = false;
    if (play.isPaused() && stillPaused(frameInput)) {
        lastTicks = 0;
        rest();
        return !quit;
    }
    drewLast = renderer != nullptr;
    lastTicks = clock.advance(nowNs);
    if (renderer)
        renderer->startFrame();
    if (lastTicks > 0)
        runTicks(frameInput);
    else if (renderer)
        renderer->ageSparks(clock.frameTime());
    if (renderer)
        render();
    return !quit;
}

// A paused frame reads the keys that act in a pause and delivers what they posted at once: the
// mute is heard and the help shown in the frame they are pressed in. On resume the clock starts
// afresh.
bool FrameStep::stillPaused(const InputDevice& device)
{
    readInput(device);
    if (!play.isPaused())
        deliverHeldOverFirst();
    redrawWanted = redrawWanted || bus.queuedCount() > 0;
    bus.notify();
    if (play.isPaused())
        return true;
    clock.restart();
    return false;
}

// Paused, the picture is drawn again only when it may have changed, and only where it can be seen.
void FrameStep::rest()
{
    if (!renderer || !pictureShown || !redrawWanted)
        return;
    renderer->redraw(*scene, clock.blend());
    drewLast = true;
    redrawWanted = false;
}

void FrameStep::showPicture(bool shown)
{
    if (shown && !pictureShown)
        redrawWanted = true;
    pictureShown = shown;
}

// Going on, what the paused tick's update posted is delivered before what the going on posted: a
// course chosen from the list starts after the tick it interrupted, not before it.
void FrameStep::deliverHeldOverFirst()
{
    std::vector<std::shared_ptr<MessageBase>> posted = bus.takeQueued();
    for (std::vector<std::shared_ptr<MessageBase>>* messages : {&heldOver, &posted})
        for (std::shared_ptr<MessageBase>& message : *messages)
            bus.post(std::move(message));
    heldOver.clear();
}

// The frame's real time is shared out over its ticks, each share after that tick's sparks: a
// spark is as old as the time after its tick, and a long frame's sparks do not all die before
// they are drawn. A pause ends the frame's ticks.
void FrameStep::runTicks(const InputDevice& device)
{
    const float particleAge = clock.frameTime() / static_cast<float>(lastTicks);
    for (int tick = 0; tick < lastTicks; ++tick) {
        runTick(device, particleAge);
        if (play.isPaused()) {
            heldOver = bus.takeQueued();
            lastTicks = tick + 1;
            return;
        }
    }
}

bool FrameStep::step(const InputDevice& device)
{
    lastTicks = 1;
    if (renderer)
        renderer->startFrame();
    runTick(FrameInput{device}, GameState::tickTime);
    return !quit;
}

// With the automatic scale the renderer times its own frames and chooses their scale.
void FrameStep::render()
{
    renderer->render(*scene, clock.blend());
}

void FrameStep::runTick(const InputDevice& device, float particleAge)
{
    readInput(device);
    if (scene)
        scene->startTick();
    bus.notify();
    if (renderer)
        renderer->followTick(*scene, particleAge);
    if (scene)
        scene->finishTick();
    game.update();
}

// Once the quit key was seen the game is closing: the frame still runs, without input.
void FrameStep::readInput(const InputDevice& device)
{
    if (!quit && !play.apply(input.read(device, GameState::tickTime, !play.isPaused()), bus, game.hasReplay()))
        quit = true;
}
