/*
 * Uploads decoded samples into an OpenAL buffer on construction and deletes it on destruction.
 */
#include "audio/SoundBuffer.h"

#include "audio/SoundData.h"

#include <AL/al.h>

SoundBuffer::SoundBuffer(const SoundData& sound)
{
    alGenBuffers(1, &name);
    alBufferData(name, AL_FORMAT_MONO16, sound.samples.data(),
                 static_cast<ALsizei>(sound.samples.size() * sizeof(sound.samples[0])), sound.sampleRate);
}

SoundBuffer::~SoundBuffer()
{
    // A moved-from buffer has name 0 and owns nothing.
    if (name)
        alDeleteBuffers(1, &name);
}
