#include "audio/SoundData.h"
#include "audio/SoundCue.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;

std::vector<std::string> shippedSounds()
{
    std::vector<std::string> files{windFile, ghostHumFile};
    files.insert(files.end(), cueFiles.begin(), cueFiles.end());
    return files;
}

// Every sound the game plays is shipped, mono, small, and decodes to something audible.
TEST(ShippedSounds, DecodeToAudibleMonoSoundsUnderAMegabyteTogether)
{
    std::uintmax_t bytes = 0;
    for (const std::string& file : shippedSounds()) {
        const fs::path path = fs::path{soundFolder} / file;
        std::string error;
        const std::optional<SoundData> sound = decodeSound(path, error);
        ASSERT_TRUE(sound) << path << ": " << error;
        EXPECT_GT(sound->sampleRate, 8000) << path;
        int loudest = 0;
        for (const std::int16_t sample : sound->samples)
            loudest = std::max(loudest, std::abs(static_cast<int>(sample)));
        EXPECT_GT(loudest, 16000) << path;
        bytes += fs::file_size(path);
    }
    EXPECT_LT(bytes, 1024u * 1024u);
}

// The loops' ends meet: no click where the wind or the hum starts over.
TEST(ShippedSounds, LoopsEndWhereTheyStart)
{
    for (const char* file : {windFile, ghostHumFile}) {
        std::string error;
        const std::optional<SoundData> sound = decodeSound(fs::path{soundFolder} / file, error);
        ASSERT_TRUE(sound) << error;
        const int first = sound->samples.front();
        const int last = sound->samples.back();
        const int secondLast = sound->samples[sound->samples.size() - 2];
        // The step across the seam is no larger than the steps around it, within 2 % of full scale.
        EXPECT_LT(std::abs(first - last), std::abs(last - secondLast) + 650) << file;
    }
}

TEST(SoundFile, MissingOrNotASoundIsRefusedWithAReason)
{
    const fs::path garbage = fs::temp_directory_path() / ("vovu5-not-a-sound-" + std::to_string(::getpid()) + ".wav");
    std::ofstream{garbage} << "RIFF, but not really a wave file at all";
    for (const fs::path& path : {fs::path{"assets/sounds/none-such.wav"}, garbage, fs::path{"assets/sounds"}}) {
        std::string error;
        EXPECT_FALSE(decodeSound(path, error)) << path;
        EXPECT_FALSE(error.empty()) << path;
    }
    fs::remove(garbage);
}

} // namespace
