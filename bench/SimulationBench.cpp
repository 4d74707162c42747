// Cost of the simulation: one tick of the game while flying the course, the frame step's tick
// loop for frames of 1, 5 (13 frames a second) and 15 ticks (the most a frame runs), and one
// tick's worth of bus traffic on its own. Aggregates over repetitions; read the medians.

#include "app/FrameStep.h"
#include "app/InputDevice.h"
#include "game/GameState.h"
#include "game/Player.h"
#include "messaging/Message.h"
#include "messaging/MessageBus.h"
#include "messaging/ModelNames.h"
#include "messaging/PlayerInput.h"
#include "support/Autopilot.h"

#include <GLFW/glfw3.h>
#include <benchmark/benchmark.h>

#include <iostream>
#include <memory>
#include <streambuf>

namespace {

constexpr float frameTime = GameState::tickTime;

// Swallows the game's ring and reset lines while a benchmark runs.
class QuietConsole {
public:
    QuietConsole() : previous{std::cout.rdbuf(&sink)} {}
    ~QuietConsole() { std::cout.rdbuf(previous); }
    QuietConsole(const QuietConsole&) = delete;
    QuietConsole& operator=(const QuietConsole&) = delete;

private:
    struct Sink : std::streambuf {
        int_type overflow(int_type c) override { return traits_type::not_eof(c); }
    } sink;
    std::streambuf* previous;
};

// Stands where the renderer subscribes: reads the payload of every kind it would handle.
class SceneReader : public IMessageBus {
public:
    explicit SceneReader(MessageBus* messageBus) : IMessageBus{messageBus} {}

    void onNotify(std::shared_ptr<MessageBase> message) override
    {
        switch (message->type) {
        case MessageType::ActorUpdate:
            benchmark::DoNotOptimize(payloadOf<MessageType::ActorUpdate>(message).transform.position);
            break;
        case MessageType::CameraTransform:
            benchmark::DoNotOptimize(payloadOf<MessageType::CameraTransform>(message).position);
            break;
        case MessageType::PlayerUpdate:
            benchmark::DoNotOptimize(payloadOf<MessageType::PlayerUpdate>(message)->speed);
            break;
        case MessageType::CurrentTime: benchmark::DoNotOptimize(payloadOf<MessageType::CurrentTime>(message)); break;
        case MessageType::BestTime: benchmark::DoNotOptimize(payloadOf<MessageType::BestTime>(message)); break;
        case MessageType::PlayerInput:
            benchmark::DoNotOptimize(payloadOf<MessageType::PlayerInput>(message).yawDelta);
            break;
        default: break;
        }
    }
};

// As the frame loop runs it: the input step posts, the bus delivers to the game, the pilot and
// a renderer stand-in, the game updates. The pilot keeps the player flying the course, so ring
// hits, resets and their model changes are part of the mix.
void simulatedTick(benchmark::State& state)
{
    QuietConsole quiet;
    MessageBus bus;
    UIDFactory ids;
    GameState game{&bus, &ids};
    Autopilot pilot{&bus};
    SceneReader reader{&bus};
    game.reset(false);
    for (auto _ : state) {
        bus.post(makeMessage<MessageType::PlayerInput>(pilot.nextInput()));
        bus.notify();
        game.update(frameTime);
    }
}

// The pilot's hand: W held, the cursor moved toward the target before each frame.
class PilotHand : public InputDevice {
public:
    explicit PilotHand(MessageBus* bus) : pilot{bus} {}
    bool isPressed(int key) const override { return key == GLFW_KEY_W; }
    glm::dvec2 cursorPosition() const override { return cursor; }
    void steer(int ticks)
    {
        const PlayerInput wanted = pilot.nextInput(Autopilot::maxPixelsPerTick * ticks);
        cursor += glm::dvec2{wanted.yawDelta, wanted.pitchDelta} / -0.001;
    }

private:
    Autopilot pilot;
    glm::dvec2 cursor{0.0};
};

// The frame step without a renderer: state.range(0) ticks per frame, each with the input step,
// delivery and update, as the game runs them.
void tickLoop(benchmark::State& state)
{
    QuietConsole quiet;
    MessageBus bus;
    UIDFactory ids;
    GameState game{&bus, &ids};
    PilotHand hand{&bus};
    SceneReader reader{&bus};
    FrameStep step{bus, game, nullptr};
    game.reset(false);
    const int ticks = static_cast<int>(state.range(0));
    std::int64_t clockNs = 0;
    for (auto _ : state) {
        hand.steer(ticks);
        step.run(hand, clockNs);
        clockNs += ticks * 1'000'000'000LL / GameState::ticksPerSecond + 1;
    }
    state.counters["ticks/frame"] = step.ticks();
}

// A tick's typical traffic without the game: one input, the player's actor update, the chase
// camera, the shared player and the run time, delivered to two subscribers.
void busTick(benchmark::State& state)
{
    MessageBus bus;
    SceneReader game{&bus};
    SceneReader renderer{&bus};
    auto player = std::make_shared<Player>(UID{18}, modelNames::pelorin);
    player->debugModelName = modelNames::cylinderZ;
    PlayerInput input;
    input.thrust = 1;
    input.yawDelta = -0.003;
    for (auto _ : state) {
        bus.post(makeMessage<MessageType::PlayerInput>(input));
        bus.post(makeMessage<MessageType::ActorUpdate>(*player));
        bus.post(makeMessage<MessageType::CameraTransform>(player->chaseCameraTransform()));
        bus.post(makeMessage<MessageType::PlayerUpdate>(player));
        bus.post(makeMessage<MessageType::CurrentTime>(12.345f));
        bus.notify();
    }
}

} // namespace

BENCHMARK(tickLoop)->Arg(1)->Arg(5)->Arg(15)->Repetitions(9)->ReportAggregatesOnly(true)->Unit(benchmark::kMicrosecond);
BENCHMARK(simulatedTick)->Repetitions(9)->ReportAggregatesOnly(true)->Unit(benchmark::kMicrosecond);
BENCHMARK(busTick)->Repetitions(9)->ReportAggregatesOnly(true)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
