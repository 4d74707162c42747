/*
 * Decodes a whole sound file to mono 16-bit samples in memory. The header's figures are checked
 * first, then all frames are read as interleaved floats, and each frame is averaged to one sample.
 * A failure at any step fills the error text and returns nothing.
 */
#include "audio/SoundData.h"

#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

struct CloseSoundFile {
    void operator()(SNDFILE* file) const { sf_close(file); }
};

// The highest rate OpenAL Soft resamples from; anything above is not a sound file of ours.
constexpr int maxSampleRate = 192000;
constexpr int maxChannels = 8;

} // namespace

std::optional<SoundData> decodeSound(const std::filesystem::path& path, std::string& error, double maxSeconds)
{
    SF_INFO info{};
    const std::unique_ptr<SNDFILE, CloseSoundFile> file{sf_open(path.c_str(), SFM_READ, &info)};
    if (!file) {
        error = sf_strerror(nullptr); // a sentence: "Format not recognised."
        if (!error.empty() && error.back() == '.')
            error.pop_back();
        return std::nullopt;
    }
    // The header's frame count sizes the allocation below, so it is bounded first: at 48000 Hz, 30
    // s allow 1,440,000 frames.
    if (info.samplerate <= 0 || info.samplerate > maxSampleRate || info.channels <= 0 || info.channels > maxChannels ||
        info.frames <= 0 || static_cast<double>(info.frames) > maxSeconds * info.samplerate) {
        error = "not a sound of 1 to 8 channels and up to " + std::to_string(static_cast<int>(maxSeconds)) + " s";
        return std::nullopt;
    }
    std::vector<float> frames(static_cast<std::size_t>(info.frames) * static_cast<std::size_t>(info.channels));
    const sf_count_t read = sf_readf_float(file.get(), frames.data(), info.frames);
    if (read <= 0) {
        error = "no samples could be read";
        return std::nullopt;
    }
    SoundData sound;
    sound.sampleRate = info.samplerate;
    // Sized by the frames actually read, which may be fewer than the header announced.
    sound.samples.resize(static_cast<std::size_t>(read));
    for (std::size_t frame = 0; frame < sound.samples.size(); ++frame) {
        float sum = 0.0f;
        for (int channel = 0; channel < info.channels; ++channel)
            sum += frames[frame * static_cast<std::size_t>(info.channels) + static_cast<std::size_t>(channel)];
        const float mean = sum / static_cast<float>(info.channels);
        // Clamping would let a NaN through, and converting that to an integer is undefined, so
        // non-finite means become silence.
        const float mono = std::isfinite(mean) ? std::clamp(mean, -1.0f, 1.0f) : 0.0f;
        // Stereo 0.5 and 0.25 average to 0.375, which scales to 12287.6 and truncates to 12287.
        sound.samples[frame] = static_cast<std::int16_t>(mono * 32767.0f);
    }
    return sound;
}
