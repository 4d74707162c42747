// Cost of the simulation: one tick of the game while flying the course, the frame step's tick
// loop for frames of 1, 5 (13 frames a second) and 15 ticks (the most a frame runs), and one
// tick's worth of bus traffic on its own. Aggregates over repetitions; read the medians.

#include "app/Game.h"
#include "app/PilotHand.h"
#include "game/AutopilotFlight.h"
#include "game/GameState.h"
#include "game/Player.h"
#include "messaging/ActorUpdate.h"
#include "messaging/Message.h"
#include "messaging/MessageBus.h"
#include "messaging/ModelNames.h"
#include "messaging/PlayerInput.h"
#include "messaging/PlayerUpdate.h"

#include <GLFW/glfw3.h>
#include <benchmark/benchmark.h>

#include <memory>
#include <ostream>
#include <streambuf>

namespace {

// The game's log for a benchmark: its ring and reset lines are written, as the game writes them,
// and thrown away.
struct DiscardedLog {
    struct Sink : std::streambuf {
        int_type overflow(int_type c) override { return traits_type::not_eof(c); }
    } sink;
    std::ostream stream{&sink};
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
            benchmark::DoNotOptimize(payloadOf<MessageType::PlayerUpdate>(message).speed);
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
    DiscardedLog log;
    MessageBus bus;
    GameState game{&bus, log.stream};
    AutopilotFlight flight{&bus, game};
    SceneReader reader{&bus};
    game.restartRun();
    for (auto _ : state)
        flight.tick();
}

// The frame step without a renderer: state.range(0) ticks per frame, each with the input step,
// delivery and update, as the game runs them.
void tickLoop(benchmark::State& state)
{
    DiscardedLog log;
    Game game{GameConfig{}, log.stream};
    PilotHand hand{&game.bus(), game.state().player()};
    SceneReader reader{&game.bus()};
    const int ticks = static_cast<int>(state.range(0));
    std::int64_t clockNs = 0;
    for (auto _ : state) {
        hand.steer(Autopilot::maxPixelsPerTick * ticks);
        game.frame(hand, clockNs);
        clockNs += ticks * 1'000'000'000LL / GameState::ticksPerSecond + 1;
    }
    state.counters["ticks/frame"] = game.frameStep().ticks();
}

// A tick's typical traffic without the game: one input, the player's actor update, the chase
// camera, the shared player and the run time, delivered to two subscribers.
void busTick(benchmark::State& state)
{
    MessageBus bus;
    SceneReader game{&bus};
    SceneReader renderer{&bus};
    Player player{UID{18}, modelNames::pelorin};
    player.setDebugModel(modelNames::cylinderZ, Transform{});
    PlayerInput input;
    input.thrust = 1;
    input.yawDelta = -0.003;
    for (auto _ : state) {
        bus.post(makeMessage<MessageType::PlayerInput>(input));
        bus.post(makeMessage<MessageType::ActorUpdate>(player.actorUpdate()));
        bus.post(makeMessage<MessageType::CameraTransform>(player.chaseCameraTransform()));
        bus.post(makeMessage<MessageType::PlayerUpdate>(player.playerUpdate()));
        bus.post(makeMessage<MessageType::CurrentTime>(12.345f));
        bus.notify();
    }
}

} // namespace

BENCHMARK(tickLoop)->Arg(1)->Arg(5)->Arg(15)->Repetitions(9)->ReportAggregatesOnly(true)->Unit(benchmark::kMicrosecond);
BENCHMARK(simulatedTick)->Repetitions(9)->ReportAggregatesOnly(true)->Unit(benchmark::kMicrosecond);
BENCHMARK(busTick)->Repetitions(9)->ReportAggregatesOnly(true)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
