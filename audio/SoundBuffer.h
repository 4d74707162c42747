#pragma once

#include <utility>

struct SoundData;

// One OpenAL buffer holding a decoded sound; deletes it once. Needs the current context of an
// AudioDevice, and must go before it.
class SoundBuffer {
public:
    explicit SoundBuffer(const SoundData& sound);
    ~SoundBuffer();
    SoundBuffer(SoundBuffer&& other) noexcept : name{std::exchange(other.name, 0u)} {}
    // The other takes this one's name and deletes it.
    SoundBuffer& operator=(SoundBuffer&& other) noexcept
    {
        std::swap(name, other.name);
        return *this;
    }
    SoundBuffer(const SoundBuffer&) = delete;
    SoundBuffer& operator=(const SoundBuffer&) = delete;

    unsigned id() const { return name; }

private:
    unsigned name = 0;
};
