// Per-frame cost of the simulation: one whole game frame while flying the course, and one
// frame's worth of bus traffic on its own. Aggregates over repetitions; read the medians.

#include "Autopilot.h"
#include "game/GameState.h"
#include "game/Player.h"
#include "messaging/Message.h"
#include "messaging/MessageBus.h"
#include "messaging/ModelNames.h"
#include "messaging/PlayerInput.h"

#include <benchmark/benchmark.h>

#include <iostream>
#include <memory>
#include <streambuf>

namespace {

constexpr float frameTime = 16.666666f;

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
    explicit SceneReader(MessageBus* bus) : IMessageBus{bus} {}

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
void simulatedFrame(benchmark::State& state)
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

// A frame's typical traffic without the game: one input, the player's actor update, the chase
// camera, the shared player and the run time, delivered to two subscribers.
void busFrame(benchmark::State& state)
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

BENCHMARK(simulatedFrame)->Repetitions(9)->ReportAggregatesOnly(true)->Unit(benchmark::kMicrosecond);
BENCHMARK(busFrame)->Repetitions(9)->ReportAggregatesOnly(true)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
