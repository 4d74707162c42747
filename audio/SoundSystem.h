#pragma once

#include "audio/AudioDevice.h"
#include "audio/CuePicker.h"
#include "audio/EngineSound.h"
#include "audio/SoundBuffer.h"
#include "audio/SoundCue.h"
#include "audio/SoundSource.h"
#include "messaging/IMessageBus.h"

#include <array>
#include <cstdint>
#include <iosfwd>
#include <memory>
#include <optional>
#include <vector>

struct PlayMode;
struct PlayerUpdate;
struct Transform;

// What the player hears, as a participant of the bus: the wind and engine loop following the
// flyer's speed, the ghost's hum where the ghost flies (the listener at the chase camera's eye),
// and a cue for each event of the race (CuePicker). M mutes and unmutes (PlayMode). While the
// game is paused or muted every sound stands still where it is, and goes on from there once it is
// neither: a sound held still is silent at once, and comes back without a click.
//
// Without a sound device it says so once and stays silent; a file that cannot be read silences
// its own sound only. It only sets the sources' values each tick: OpenAL mixes on its own thread.
class SoundSystem : public IMessageBus {
public:
    // `volume` from 0 (silent) to 1. Opens the default sound device and reads assets/sounds/ from
    // the working directory; says on `log` what it could not do.
    SoundSystem(MessageBus* messageBus, float volume, std::ostream& log);
    ~SoundSystem() override;

    void onNotify(std::shared_ptr<MessageBase> message) override;

    bool hasDevice() const { return device != nullptr; }
    bool isMuted() const { return muted; }
    EngineLevel engineLevel() const { return engine.level(); }
    // How much of the mix the device has played, in nanoseconds; none without a device.
    std::optional<std::int64_t> mixClockNs() const;

private:
    // A sound and the source that plays it; the source goes first.
    struct Voice {
        SoundBuffer buffer;
        SoundSource source;
    };

    void loadVoices();
    std::optional<Voice> loadVoice(const char* file, SoundSource::Placement placement, bool looping);
    void followPlayer(const PlayerUpdate& player);
    void placeListener(const Transform& followed);
    void placeGhost(const Transform& ghost);
    void silenceGhost();
    void play(SoundCue cue);
    void setMode(const PlayMode& mode);
    void holdOrRelease(bool wasSilent);
    void hold();
    void release();
    bool isSilent() const { return muted || paused; }
    template <typename Action>
    void forEachVoice(Action action);
    bool canPlay();

    std::ostream& log;
    float volume;
    bool muted = false;
    bool paused = false;
    bool freeCamera = false; // the listener waits for the chase camera
    CuePicker cues;
    EngineSound engine;
    std::unique_ptr<AudioDevice> device; // before the voices: outlives them
    std::optional<Voice> wind;
    std::optional<Voice> ghostHum;
    std::array<std::optional<Voice>, soundCueCount> cueVoices;
    std::vector<const SoundSource*> heldSources; // those that played when the silence began
};
