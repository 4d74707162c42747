#pragma once

#include <filesystem>
#include <vector>

namespace assetgen {

class Pcg32;

// The few parts the game's sounds are made of: oscillators, noise, filters and envelopes, on mono
// samples from -1 to 1 at `soundRate`.
using Samples = std::vector<float>;

inline constexpr int soundRate = 22050; // per second: plenty for wind, chimes and tones

Samples silence(double seconds);
double timeOf(std::size_t sample);

float sine(double frequency, double seconds);
// A sine sweeping from `from` to `to` Hz over `length` seconds (the phase stays continuous).
float sweep(double from, double to, double length, double seconds);
// 0 before `start`, rising linearly over `attack` seconds, then falling by half every `halfLife`.
float strike(double start, double attack, double halfLife, double seconds);
// Rises over `rise` seconds, holds, falls over `fall` seconds to 0 at `length`: no click at either end.
float fade(double rise, double fall, double length, double seconds);

Samples whiteNoise(std::size_t count, Pcg32& random);
// One-pole low-pass at `cutoff` Hz. Circular filters a loop as if it repeated, so its end meets
// its start.
void lowPass(Samples& samples, double cutoff, bool circular);
// Scales so that the loudest sample is `peak`.
void normalise(Samples& samples, float peak);

// 16-bit PCM WAV, mono, through libsndfile. False if the file could not be written.
bool writeWav(const std::filesystem::path& path, const Samples& samples);

} // namespace assetgen
