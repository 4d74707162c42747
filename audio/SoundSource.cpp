/*
 * Wraps one OpenAL source: the constructor binds it to a buffer, and the methods pass playback
 * commands and settings to it by name.
 */
#include "audio/SoundSource.h"

#include "audio/SoundBuffer.h"

#include <AL/al.h>

SoundSource::SoundSource(const SoundBuffer& buffer, Placement placement, bool looping)
{
    alGenSources(1, &name);
    alSourcei(name, AL_BUFFER, static_cast<ALint>(buffer.id()));
    alSourcei(name, AL_LOOPING, looping ? AL_TRUE : AL_FALSE);
    // A relative source's position is an offset from the listener, so the default of zero stays at
    // the listener wherever it moves.
    alSourcei(name, AL_SOURCE_RELATIVE, placement == Placement::AtListener ? AL_TRUE : AL_FALSE);
}

SoundSource::~SoundSource()
{
    if (!name)
        return;
    alSourceStop(name);
    alDeleteSources(1, &name);
}

void SoundSource::play() const
{
    // Playing a source that already plays would rewind it; the check lets SoundSystem::placeGhost
    // call this on every move.
    if (!isPlaying())
        alSourcePlay(name);
}

void SoundSource::restart() const
{
    alSourcePlay(name); // a playing source starts over
}

void SoundSource::pause() const
{
    alSourcePause(name);
}

void SoundSource::stop() const
{
    alSourceStop(name);
}

bool SoundSource::isPlaying() const
{
    ALint state = AL_STOPPED;
    alGetSourcei(name, AL_SOURCE_STATE, &state);
    // A paused source counts as not playing, so play() resumes it.
    return state == AL_PLAYING;
}

void SoundSource::setGain(float gain) const
{
    alSourcef(name, AL_GAIN, gain);
}

void SoundSource::setPitch(float pitch) const
{
    alSourcef(name, AL_PITCH, pitch);
}

void SoundSource::setPosition(const glm::vec3& position) const
{
    alSource3f(name, AL_POSITION, position.x, position.y, position.z);
}

void SoundSource::setRolloff(float referenceDistance, float rolloffFactor) const
{
    // With OpenAL's default distance model, reference 4 and factor 1 give 4 / (4 + (40 - 4)) = 0.1
    // at 40 units.
    alSourcef(name, AL_REFERENCE_DISTANCE, referenceDistance);
    alSourcef(name, AL_ROLLOFF_FACTOR, rolloffFactor);
}
