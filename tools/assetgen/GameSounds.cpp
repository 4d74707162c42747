/*
 * Builds the game's sounds in memory: each recipe evaluates a formula at every sample's time and
 * returns the filled buffer, which is then paired with a file name for the caller to write. The
 * recipes share no state, and the two that use noise create their own generator from a fixed seed,
 * so they can run in any order. Normalising comes last in each, so the weights inside a recipe set
 * the balance between its parts and not the final loudness.
 */
#include "GameSounds.h"

#include "Pcg32.h"

#include <cmath>
#include <numbers>

namespace assetgen {
namespace {

constexpr float peak = 0.9f; // leaves room for OpenAL's resampler to overshoot

Samples wind()
{
    constexpr double length = 2.0; // 110 Hz and the 0.5 Hz gusts repeat whole within it
    Pcg32 random{0x3715d};
    Samples noise = whiteNoise(silence(length).size(), random);
    // Circular filtering makes the end of the noise lead into its beginning; a filter started from
    // zero would leave a step where the loop restarts.
    lowPass(noise, 700.0, true);
    Samples hum = silence(length);
    for (std::size_t i = 0; i < hum.size(); ++i) {
        const double t = timeOf(i);
        // Swings between 0.5 and 1.0, one whole cycle in the 2 s, so the noise thins out but does
        // not stop.
        const float gust = 0.75f + 0.25f * sine(0.5, t);
        const float engine = 0.5f * sine(110.0, t) + 0.25f * sine(220.0, t) + 0.12f * sine(330.0, t);
        // The sum may go beyond 1 here, because normalise scales it back afterwards.
        hum[i] = 0.45f * engine + 2.5f * gust * noise[i];
    }
    normalise(hum, peak);
    return hum;
}

Samples ghostHum()
{
    constexpr double length = 1.0;
    Samples hum = silence(length);
    for (std::size_t i = 0; i < hum.size(); ++i) {
        const double t = timeOf(i);
        // Four whole cycles per loop, between 0.6 and 1.0. Like the tone frequencies, the tremolo
        // rate must stay a whole number of hertz, or the ends of this 1 s loop no longer meet.
        const float tremolo = 0.8f + 0.2f * sine(4.0, t);
        hum[i] = tremolo * (0.6f * sine(196.0, t) + 0.3f * sine(293.0, t) + 0.1f * sine(392.0, t));
    }
    normalise(hum, peak);
    return hum;
}

// A bell struck at `start`: a fundamental and two inharmonic partials that die away faster.
float bell(double frequency, double start, double t)
{
    // The sines run on t and not on the time since the strike; the envelope rises from 0, so the
    // phase at `start` does not matter. The highest partial, 5.4 times the frequency (about 14240
    // Hz for a 2637 Hz bell), has to stay below half of soundRate or it folds back to a wrong
    // pitch.
    return strike(start, 0.002, 0.18, t) * sine(frequency, t) +
        0.4f * strike(start, 0.002, 0.08, t) * sine(frequency * 2.76, t) +
        0.2f * strike(start, 0.002, 0.04, t) * sine(frequency * 5.4, t);
}

Samples chime()
{
    constexpr double length = 0.9;
    Samples samples = silence(length);
    // The bell's decay does not reach zero by itself: at 0.8 s the fundamental is still at
    // 2^-(0.798 / 0.18), about 0.05. The fade takes it to silence over the last 0.1 s, which
    // avoids a click at the end.
    for (std::size_t i = 0; i < samples.size(); ++i)
        samples[i] = bell(1318.5, 0.0, timeOf(i)) * fade(0.001, 0.1, length, timeOf(i));
    normalise(samples, peak);
    return samples;
}

Samples lastChime()
{
    constexpr double length = 1.4;
    Samples samples = silence(length);
    for (std::size_t i = 0; i < samples.size(); ++i) {
        const double t = timeOf(i);
        // A bell gives 0 before its start, so the three can simply be added, and the earlier ones
        // ring on under the later.
        samples[i] =
            (bell(1318.5, 0.0, t) + bell(1975.5, 0.12, t) + bell(2637.0, 0.24, t)) * fade(0.001, 0.2, length, t);
    }
    normalise(samples, peak);
    return samples;
}

// A brassy note: odd and even harmonics falling off, swelling in and holding until `end`.
float brass(double frequency, double start, double end, double t)
{
    // Both ends are inclusive, so notes that share a boundary are both evaluated there, but the
    // envelope is 0 at each end and nothing doubles.
    if (t < start || t > end)
        return 0.0f;
    // The fade counts from the note's own start, so both times are shifted by it.
    const float envelope = fade(0.02, 0.05, end - start, t - start);
    float tone = 0.0f;
    for (int harmonic = 1; harmonic <= 5; ++harmonic)
        tone += sine(frequency * harmonic, t) / static_cast<float>(harmonic);
    return envelope * tone;
}

Samples fanfare()
{
    constexpr double length = 1.6;
    Samples samples = silence(length);
    for (std::size_t i = 0; i < samples.size(); ++i) {
        const double t = timeOf(i);
        // Each note ends where the next begins: one falls over its last 0.05 s, then the next
        // rises over 0.02 s, so the notes are heard as separate. The last ends at `length`; a
        // longer one would be cut off.
        samples[i] = brass(523.25, 0.0, 0.16, t) + brass(659.25, 0.16, 0.32, t) + brass(783.99, 0.32, 0.48, t) +
            brass(1046.5, 0.48, length, t);
    }
    normalise(samples, peak);
    return samples;
}

Samples tone(double from, double to)
{
    constexpr double length = 0.35;
    Samples samples = silence(length);
    // The pitch moves linearly from `from` to `to`, and falls when `to` is the lower.
    for (std::size_t i = 0; i < samples.size(); ++i)
        samples[i] = sweep(from, to, length, timeOf(i)) * fade(0.01, 0.08, length, timeOf(i));
    normalise(samples, peak);
    return samples;
}

Samples whoosh()
{
    constexpr double length = 0.7;
    Pcg32 random{0x0c5a};
    Samples noise = whiteNoise(silence(length).size(), random);
    // Copied before filtering, as lowPass works in place and both layers must come from the same
    // raw noise.
    Samples dark = noise;
    lowPass(dark, 300.0, false);
    lowPass(noise, 2500.0, false);
    Samples samples = silence(length);
    for (std::size_t i = 0; i < samples.size(); ++i) {
        // Brightest at its loudest, a third of the way in.
        const double t = timeOf(i);
        // Zero at the start and near zero at the end. The exponent moves the peak forward: the
        // sine is 1 where (t / length)^0.6 is 0.5, at t / length = 0.315, about 0.22 s.
        const float swell = static_cast<float>(std::sin(std::numbers::pi * std::pow(t / length, 0.6)));
        // The dark layer grows with the square of the swell and the bright one with its cube. At
        // swell 0.5 both have gain 0.125; at 1 the bright one has 1.0 against 0.5.
        samples[i] = swell * swell * (0.5f * dark[i] + swell * noise[i]);
    }
    normalise(samples, peak);
    return samples;
}

} // namespace

std::vector<GameSound> makeGameSounds()
{
    std::vector<GameSound> sounds;
    sounds.push_back({"wind.wav", wind()});
    sounds.push_back({"ghost.wav", ghostHum()});
    sounds.push_back({"chime.wav", chime()});
    sounds.push_back({"last_chime.wav", lastChime()});
    sounds.push_back({"fanfare.wav", fanfare()});
    sounds.push_back({"split_ahead.wav", tone(440.0, 880.0)});
    sounds.push_back({"split_behind.wav", tone(660.0, 330.0)});
    sounds.push_back({"whoosh.wav", whoosh()});
    return sounds;
}

} // namespace assetgen
