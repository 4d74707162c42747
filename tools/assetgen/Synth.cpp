/*
 * Provides the building blocks for mono sounds: buffers, oscillators, envelopes, noise, a filter
 * and a WAV writer. Oscillators and envelopes are pure functions of time in seconds, so callers
 * multiply and add them sample by sample. The filter and normalise change a whole buffer in place
 * and so run once it is filled.
 */
#include "Synth.h"

#include "Pcg32.h"

#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace assetgen {

namespace {

constexpr double twoPi = 2.0 * std::numbers::pi;

} // namespace

Samples silence(double seconds)
{
    return Samples(static_cast<std::size_t>(std::lround(seconds * soundRate)), 0.0f);
}

double timeOf(std::size_t sample)
{
    return static_cast<double>(sample) / soundRate;
}

float sine(double frequency, double seconds)
{
    return static_cast<float>(std::sin(twoPi * frequency * seconds));
}

float sweep(double from, double to, double length, double seconds)
{
    // The phase is the integral of the frequency, which moves linearly.
    const double phase = from * seconds + (to - from) * seconds * seconds / (2.0 * length);
    // A sweep from 440 to 880 Hz over 0.35 s ends at phase 660 * 0.35 = 231 cycles, the average
    // frequency times the length.
    return static_cast<float>(std::sin(twoPi * phase));
}

float strike(double start, double attack, double halfLife, double seconds)
{
    const double since = seconds - start;
    if (since < 0.0)
        return 0.0f;
    // A linear rise that reaches 1 at `attack`, where the decay also starts at 2^0 = 1, so the
    // pieces join without a jump.
    if (since < attack)
        return static_cast<float>(since / attack);
    return static_cast<float>(std::exp2(-(since - attack) / halfLife));
}

float fade(double rise, double fall, double length, double seconds)
{
    const double in = std::clamp(seconds / rise, 0.0, 1.0);
    const double out = std::clamp((length - seconds) / fall, 0.0, 1.0);
    // Taking the smaller ramp lets rise and fall overlap in a short sound, which then peaks below
    // 1. Outside 0..length the result is 0.
    return static_cast<float>(std::min(in, out));
}

Samples whiteNoise(std::size_t count, Pcg32& random)
{
    Samples noise(count);
    for (float& sample : noise)
        sample = random.nextFloat() * 2.0f - 1.0f;
    return noise;
}

void lowPass(Samples& samples, double cutoff, bool circular)
{
    if (samples.empty())
        return;
    // The part of the gap to the input that the filter closes per sample: between 0 and 1, and
    // larger for a higher cutoff.
    const float share = static_cast<float>(1.0 - std::exp(-twoPi * cutoff / soundRate));
    float state = 0.0f;
    // After this pass the state is what the loop's end leaves behind, so the first kept sample
    // follows on from the last.
    if (circular) // settle the filter on one pass of the loop, keep the second
        for (const float sample : samples)
            state += (sample - state) * share;
    for (float& sample : samples) {
        state += (sample - state) * share;
        sample = state;
    }
}

void normalise(Samples& samples, float peak)
{
    float loudest = 0.0f;
    for (const float sample : samples)
        loudest = std::max(loudest, std::abs(sample));
    // A silent or empty buffer has no peak to scale by, and dividing by 0 would fill silence with
    // NaN.
    if (loudest > 0.0f)
        for (float& sample : samples)
            sample *= peak / loudest;
}

bool writeWav(const std::filesystem::path& path, const Samples& samples)
{
    SF_INFO info{};
    info.samplerate = soundRate;
    info.channels = 1;
    info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
    SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
    if (!file)
        return false;
    const auto count = static_cast<sf_count_t>(samples.size());
    const bool written = sf_writef_float(file, samples.data(), count) == count;
    // The close comes first in the condition so that the file is closed even after a short write.
    return sf_close(file) == 0 && written;
}

} // namespace assetgen
