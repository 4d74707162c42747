#include "audio/SoundSystem.h"

#include "audio/SoundData.h"
#include "messaging/CameraFocus.h"
#include "messaging/Message.h"
#include "messaging/PlayMode.h"
#include "messaging/PlayerUpdate.h"
#include "messaging/Transform.h"

#include <AL/al.h>

#include <ostream>
#include <string>

namespace {

// Loudness of each sound before the volume: the cues stand out of the wind, the ghost stays quiet.
constexpr float cueGain = 0.8f;
constexpr float ghostGain = 0.5f;
// The ghost is at full loudness within a ring's width and at a tenth of it 40 units away.
constexpr float ghostReferenceDistance = 4.0f;
constexpr float ghostRolloff = 1.0f;

glm::vec3 turned(const glm::mat4& rotation, const glm::vec3& axis)
{
    return glm::vec3{rotation * glm::vec4{axis, 0.0f}};
}

} // namespace

SoundSystem::SoundSystem(MessageBus* messageBus, float soundVolume, std::ostream& logStream)
    : IMessageBus{messageBus}, log{logStream}, volume{soundVolume}, device{AudioDevice::open(logStream)}
{
    if (!device)
        return;
    alListenerf(AL_GAIN, volume);
    loadVoices();
    if (wind) {
        const EngineLevel level = engine.level();
        wind->source.setPitch(level.pitch);
        wind->source.setGain(level.gain);
        wind->source.play();
    }
}

SoundSystem::~SoundSystem() = default;

void SoundSystem::loadVoices()
{
    wind = loadVoice(windFile, SoundSource::Placement::AtListener, true);
    ghostHum = loadVoice(ghostHumFile, SoundSource::Placement::World, true);
    if (ghostHum) {
        ghostHum->source.setGain(ghostGain);
        ghostHum->source.setRolloff(ghostReferenceDistance, ghostRolloff);
    }
    for (std::size_t cue = 0; cue < soundCueCount; ++cue) {
        cueVoices[cue] = loadVoice(cueFiles[cue], SoundSource::Placement::AtListener, false);
        if (cueVoices[cue])
            cueVoices[cue]->source.setGain(cueGain);
    }
}

std::optional<SoundSystem::Voice> SoundSystem::loadVoice(const char* file, SoundSource::Placement placement,
                                                         bool looping)
{
    const std::string path = std::string{soundFolder} + file;
    std::string error;
    const std::optional<SoundData> sound = decodeSound(path, error);
    if (!sound) {
        log << "Could not read sound '" << path << "': " << error << "; it stays silent." << std::endl;
        return std::nullopt;
    }
    SoundBuffer buffer{*sound};
    SoundSource source{buffer, placement, looping};
    return Voice{std::move(buffer), std::move(source)};
}

void SoundSystem::onNotify(std::shared_ptr<MessageBase> message)
{
    if (const std::optional<SoundCue> cue = cues.cueFor(message))
        play(*cue);
    switch (message->type) {
    case MessageType::PlayerUpdate: followPlayer(payloadOf<MessageType::PlayerUpdate>(message)); break;
    case MessageType::CameraTransform: placeListener(payloadOf<MessageType::CameraTransform>(message)); break;
    case MessageType::GhostMoved: placeGhost(payloadOf<MessageType::GhostMoved>(message)); break;
    case MessageType::GhostRemoved: silenceGhost(); break;
    case MessageType::PlayMode: setMode(payloadOf<MessageType::PlayMode>(message)); break;
    default: break;
    }
}

// Once per tick: the one place that also notices a lost device.
void SoundSystem::followPlayer(const PlayerUpdate& player)
{
    engine.follow(player.speed, player.topSpeed);
    if (!wind || !canPlay())
        return;
    const EngineLevel level = engine.level();
    wind->source.setPitch(level.pitch);
    wind->source.setGain(level.gain);
}

// The listener is the chase camera's eye, behind the followed transform, looking along it. While
// the free camera flies the listener stays where the chase camera left it.
void SoundSystem::placeListener(const Transform& followed)
{
    if (!canPlay() || freeCamera)
        return;
    const glm::vec3 forward = turned(followed.rotation, {0.0f, 0.0f, 1.0f});
    const glm::vec3 right = turned(followed.rotation, {-1.0f, 0.0f, 0.0f});
    const glm::vec3 up = glm::cross(right, forward);
    const glm::vec3 eye = followed.position - eyeBehindFocus * forward;
    const float orientation[] = {forward.x, forward.y, forward.z, up.x, up.y, up.z};
    alListener3f(AL_POSITION, eye.x, eye.y, eye.z);
    alListenerfv(AL_ORIENTATION, orientation);
}

// The hum starts with the ghost's first move and follows it; it stays held while silent.
void SoundSystem::placeGhost(const Transform& ghost)
{
    if (!canPlay() || !ghostHum)
        return;
    ghostHum->source.setPosition(ghost.position);
    if (!isSilent())
        ghostHum->source.play();
}

// The ghost went with its course: the hum waits for the next ghost to move, and is not taken up
// again when a pause ends.
void SoundSystem::silenceGhost()
{
    if (!ghostHum)
        return;
    std::erase(heldSources, &ghostHum->source);
    if (canPlay())
        ghostHum->source.stop();
}

void SoundSystem::play(SoundCue cue)
{
    std::optional<Voice>& voice = cueVoices[static_cast<std::size_t>(cue)];
    if (canPlay() && voice && !isSilent())
        voice->source.restart();
}

void SoundSystem::setMode(const PlayMode& mode)
{
    const bool wasSilent = isSilent();
    if (mode.muted != muted && canPlay())
        alListenerf(AL_GAIN, mode.muted ? 0.0f : volume);
    muted = mode.muted;
    paused = mode.isStill();
    freeCamera = mode.freeCamera;
    holdOrRelease(wasSilent);
}

// A source that went on under a gain of 0 would fade from its old gain and click: silent sources
// are held still instead.
void SoundSystem::holdOrRelease(bool wasSilent)
{
    if (!wasSilent && isSilent())
        hold();
    else if (wasSilent && !isSilent())
        release();
}

void SoundSystem::hold()
{
    if (!canPlay())
        return;
    forEachVoice([this](const Voice& voice) {
        if (voice.source.isPlaying()) {
            voice.source.pause();
            heldSources.push_back(&voice.source);
        }
    });
}

void SoundSystem::release()
{
    if (canPlay())
        for (const SoundSource* source : heldSources)
            source->play();
    heldSources.clear();
}

template <typename Action>
void SoundSystem::forEachVoice(Action action)
{
    for (std::optional<Voice>* voice : {&wind, &ghostHum})
        if (*voice)
            action(**voice);
    for (std::optional<Voice>& voice : cueVoices)
        if (voice)
            action(*voice);
}

// A device that is there and has not been lost (as last seen once per tick).
bool SoundSystem::canPlay()
{
    return device && device->isConnected(log);
}

std::optional<std::int64_t> SoundSystem::mixClockNs() const
{
    return device ? device->clockNs() : std::nullopt;
}
