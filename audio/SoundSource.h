#pragma once

#include <glm/vec3.hpp>

#include <utility>

class SoundBuffer;

// One OpenAL source; deletes it once. Needs the current context of an AudioDevice, and must go
// before the buffer it plays and the device.
class SoundSource {
public:
    // Placed in the world (the listener hears where it is), or at the listener itself.
    enum class Placement {
        World,
        AtListener
    };

    SoundSource(const SoundBuffer& buffer, Placement placement, bool looping);
    ~SoundSource();
    SoundSource(SoundSource&& other) noexcept : name{std::exchange(other.name, 0u)} {}
    // The other takes this one's name and deletes it.
    SoundSource& operator=(SoundSource&& other) noexcept
    {
        std::swap(name, other.name);
        return *this;
    }
    SoundSource(const SoundSource&) = delete;
    SoundSource& operator=(const SoundSource&) = delete;

    void play() const;    // from the start, going on where it already plays, or on from where it was paused
    void restart() const; // from the start, even while it plays
    void pause() const;   // stands still where it is, until play()
    void stop() const;    // silent; play() starts it from the start
    bool isPlaying() const;
    void setGain(float gain) const;
    void setPitch(float pitch) const;
    void setPosition(const glm::vec3& position) const;
    // The distance within which it is at full loudness, and the factor of its fall-off beyond.
    void setRolloff(float referenceDistance, float rolloffFactor) const;

private:
    unsigned name = 0;
};
