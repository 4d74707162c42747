// The real game heard as a player hears it: OpenAL Soft writes its mix to a wave file in place of a
// sound card (ALSOFT_DRIVERS=wave, set for the game's process only), and sox measures it.
#include "GameProcess.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <thread>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// A folder to start the game in: its assets linked in, a settings file of its own, and OpenAL
// Soft's configuration naming the wave file.
class SoundFolder {
public:
    // `brokenSounds`: assets/sounds/ without the ring's chime, and text as the restart's whoosh.
    explicit SoundFolder(const std::string& settings, bool brokenSounds = false)
    {
        static int counter = 0;
        path =
            fs::temp_directory_path() / ("vovu5-sound-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        fs::create_directories(path / "assets" / "settings");
        for (const char* folder : {"shaders", "models", "textures", "fonts", "sounds"})
            if (!brokenSounds || std::string{folder} != "sounds")
                fs::create_directory_symlink(fs::path{VOVU5_SOURCE_DIR} / "assets" / folder, path / "assets" / folder);
        if (brokenSounds)
            breakSounds();
        std::ofstream{path / "assets" / "settings" / "settings.ini"} << settings;
        std::ofstream{path / "alsoft.conf"} << "[wave]\nfile = " << mix().string() << "\n";
    }
    ~SoundFolder() { fs::remove_all(path); }

    fs::path mix() const { return path / "mix.wav"; }
    std::map<std::string, std::string> waveOutput() const
    {
        return {{"ALSOFT_DRIVERS", "wave"}, {"ALSOFT_CONF", (path / "alsoft.conf").string()}};
    }

    fs::path path;

private:
    void breakSounds() const
    {
        const fs::path sounds = path / "assets" / "sounds";
        fs::create_directory(sounds);
        for (const auto& entry : fs::directory_iterator{fs::path{VOVU5_SOURCE_DIR} / "assets" / "sounds"})
            if (entry.path().filename() != "chime.wav" && entry.path().filename() != "whoosh.wav")
                fs::create_symlink(entry.path(), sounds / entry.path().filename());
        std::ofstream{sounds / "whoosh.wav"} << "not a sound\n";
    }
};

// sox's RMS amplitude of `seconds` of the mix from `start`.
double rmsOf(const fs::path& mix, double start, double seconds)
{
    const std::string report = runCommand("sox '" + mix.string() + "' -n trim " + std::to_string(start) + " " +
                                          std::to_string(seconds) + " stat 2>&1");
    const auto at = report.find("RMS     amplitude:");
    return at == std::string::npos ? -1.0 : std::atof(report.c_str() + at + 18);
}

struct HearCase {
    const char* name;
    std::string settings;
    bool mute; // M pressed before flying
    bool audible;
};

void PrintTo(const HearCase& hearCase, std::ostream* out)
{
    *out << hearCase.name;
}

class GameSound : public testing::TestWithParam<HearCase> {};

// Six seconds at rest, then W held for four: the wind grows louder with the speed. With the
// volume at 0 the whole mix is silent, and after M the flight is.
TEST_P(GameSound, HoldingWSoundsLouderThanAtRest)
{
    const HearCase& hearCase = GetParam();
    SoundFolder folder{hearCase.settings};
    GameProcess game{folder.path, folder.waveOutput()};
    const auto window = game.waitForWindow(60s);
    ASSERT_TRUE(window) << game.output() << game.errorOutput();
    game.focus(*window);
    std::this_thread::sleep_for(4s); // the first frames compile the shaders
    if (hearCase.mute)
        game.key("m");
    std::this_thread::sleep_for(2s);
    game.keyDown("w");
    std::this_thread::sleep_for(4s);
    game.keyUp("w");
    const GameProcess::Exit exit = game.quit(30s);
    EXPECT_EQ(exit.status, 0) << game.output() << game.errorOutput();
    EXPECT_EQ(game.output().find("No sound device"), std::string::npos) << game.output();
    EXPECT_EQ(game.output().find("Could not read sound"), std::string::npos) << game.output();

    // The mix starts as the window opens and ends as the game does. At rest: its second second,
    // long before W or M. Flying: the loudest half second of its last three, W held for four.
    const double length = std::atof(runCommand("soxi -D '" + folder.mix().string() + "'").c_str());
    const double atRest = rmsOf(folder.mix(), 1.0, 1.0);
    double flying = -1.0;
    for (double start = length - 3.0; start < length - 0.5; start += 0.5)
        flying = std::max(flying, rmsOf(folder.mix(), start, 0.5));
    std::cout << hearCase.name << ": RMS at rest " << atRest << ", holding W " << flying << "\n";
    ASSERT_GT(length, 6.0) << "the mix covers the flight";
    if (hearCase.audible) {
        EXPECT_GT(atRest, 0.01) << "the idle hum";
        EXPECT_GT(flying, 1.5 * atRest);
    } else {
        EXPECT_GE(flying, 0.0) << "no mix to measure";
        EXPECT_LT(flying, 1e-4);
    }
    if (hearCase.settings.empty()) {
        EXPECT_GT(atRest, 0.005) << "audible before M";
    }
}

INSTANTIATE_TEST_SUITE_P(Mixes, GameSound,
                         testing::Values(HearCase{"Default", "", false, true},
                                         HearCase{"VolumeZero", "[audio]\nvolume = 0\n", false, false},
                                         HearCase{"Muted", "", true, false}),
                         [](const auto& caseInfo) { return std::string{caseInfo.param.name}; });

// No sound device (no backend OpenAL Soft could open): one line, and the game plays on and ends
// with status 0, nothing on stderr.
TEST(GameSoundless, SaysSoOnceAndPlaysOn)
{
    SoundFolder folder{""};
    GameProcess game{folder.path, {{"ALSOFT_DRIVERS", "none"}}};
    const auto window = game.waitForWindow(60s);
    ASSERT_TRUE(window) << game.output() << game.errorOutput();
    game.focus(*window);
    game.keyDown("w");
    std::this_thread::sleep_for(2s);
    game.keyUp("w");
    const GameProcess::Exit exit = game.quit(30s);
    EXPECT_TRUE(exit.exited);
    EXPECT_EQ(exit.status, 0);
    const std::string out = game.output();
    const std::string line = "No sound device found; playing without sound.\n";
    ASSERT_NE(out.find(line), std::string::npos) << out;
    EXPECT_EQ(out.find(line, out.find(line) + 1), std::string::npos) << "said once";
    EXPECT_EQ(game.errorOutput(), "");
}

// A missing sound file and one that is not a sound: one line naming each, and the rest plays (the
// wind is heard) while the game goes on as ever, status 0.
TEST(GameSoundFiles, MissingOrBrokenFileSilencesItsOwnSoundOnly)
{
    SoundFolder folder{"", true};
    GameProcess game{folder.path, folder.waveOutput()};
    const auto window = game.waitForWindow(60s);
    ASSERT_TRUE(window) << game.output() << game.errorOutput();
    game.focus(*window);
    std::this_thread::sleep_for(3s);
    game.key("r"); // the whoosh, silent
    const GameProcess::Exit exit = game.quit(30s);
    EXPECT_EQ(exit.status, 0);
    const std::string out = game.output();
    EXPECT_NE(out.find("Could not read sound 'assets/sounds/chime.wav': System error : No such file or directory; it "
                       "stays silent.\n"),
              std::string::npos)
        << out;
    EXPECT_NE(out.find("Could not read sound 'assets/sounds/whoosh.wav': Format not recognised; it stays silent.\n"),
              std::string::npos)
        << out;
    std::size_t lines = 0;
    for (auto at = out.find("Could not read sound"); at != std::string::npos;
         at = out.find("Could not read sound", at + 1))
        ++lines;
    EXPECT_EQ(lines, 2u) << out;
    EXPECT_EQ(game.errorOutput(), "");
    EXPECT_GT(rmsOf(folder.mix(), 1.0, 1.0), 0.01) << "the wind plays";
}

} // namespace
