// Arbitrary bytes as a sound file, through the game's decoding (libsndfile, mixed down to mono
// 16-bit): a sound either decodes to samples at a sane rate or is refused with a reason.
#include "Require.h"
#include "ScratchFile.h"

#include "audio/SoundData.h"

#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static ScratchFile file{"fuzzed.wav"};
    file.write(data, size);
    std::string error;
    const std::optional<SoundData> sound = decodeSound(file.path(), error, 2.0);
    if (!sound) {
        require(!error.empty());
        return 0;
    }
    require(sound->sampleRate > 0 && !sound->samples.empty());
    require(sound->samples.size() <= static_cast<std::size_t>(2.0 * sound->sampleRate) + 1);
    return 0;
}
