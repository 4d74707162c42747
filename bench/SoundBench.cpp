// Cost of the sound per simulation tick: what the sound system does with one tick's messages (the
// flyer's speed to the wind's pitch and gain, the listener at the camera, the ghost's hum moved,
// the device's connection checked). OpenAL Soft mixes on its own thread; this is the part that
// runs in the frame. Without ALSOFT_DRIVERS set, OpenAL Soft's wave output into /dev/null stands
// in for a sound card; set it (e.g. ALSOFT_DRIVERS=pulse) to measure a real one.

#include "audio/SoundSystem.h"
#include "messaging/Message.h"
#include "messaging/MessageBus.h"
#include "messaging/PlayerUpdate.h"
#include "messaging/Transform.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <unistd.h>

namespace {

void soundTick(benchmark::State& state)
{
    MessageBus bus;
    SoundSystem sound{&bus, 0.8f, std::cerr};
    if (!sound.hasDevice()) {
        state.SkipWithError("no sound device");
        return;
    }
    PlayerUpdate player;
    player.topSpeed = 2.0f;
    Transform camera;
    Transform ghost;
    int tick = 0;
    for (auto _ : state) {
        // A speed that keeps changing, so that every tick sets new values.
        player.speed = static_cast<float>(tick % 120) / 60.0f;
        camera.position.z = static_cast<float>(tick);
        ghost.position.z = static_cast<float>(tick) + 3.0f;
        sound.onNotify(makeMessage<MessageType::PlayerUpdate>(player));
        sound.onNotify(makeMessage<MessageType::CameraTransform>(camera));
        sound.onNotify(makeMessage<MessageType::GhostMoved>(ghost));
        ++tick;
    }
}

BENCHMARK(soundTick)->Repetitions(9)->ReportAggregatesOnly(true)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    const std::filesystem::path conf =
        std::filesystem::temp_directory_path() / ("vovu5-sound-bench-" + std::to_string(::getpid()) + ".conf");
    std::ofstream{conf} << "[wave]\nfile = /dev/null\n";
    ::setenv("ALSOFT_DRIVERS", "wave", 0);
    ::setenv("ALSOFT_CONF", conf.c_str(), 0);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::filesystem::remove(conf);
    return 0;
}
