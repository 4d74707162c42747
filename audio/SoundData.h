#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

// A sound file's samples, mixed down to one channel of 16 bits.
struct SoundData {
    std::vector<std::int16_t> samples;
    int sampleRate = 0; // per second
};

// Reads a sound file of any format libsndfile knows. None, with the reason in `error` (no full
// stop), for a file that is missing, unreadable, empty, of an unknown format or longer than
// `maxSeconds`. A truncated file gives the samples it has.
std::optional<SoundData> decodeSound(const std::filesystem::path& path, std::string& error, double maxSeconds = 30.0);
