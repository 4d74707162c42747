// The real game heard as a player hears it: OpenAL Soft writes its mix to a wave file in place of a
// sound card (ALSOFT_DRIVERS=wave, set for the game's process only), and sox measures it.
#include "GameFolder.h"
#include "GameProcess.h"
#include "SoundMix.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <optional>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

fs::path mixOf(const GameFolder& folder)
{
    return ::mixOf(folder.path);
}

std::map<std::string, std::string> waveOutput(const GameFolder& folder)
{
    return ::waveOutput(folder.path);
}

struct HearCase {
    const char* name;
    std::string settings;
    bool mute; // M pressed before flying
    bool audible;
    bool ghostHum; // the author's ghost heard beside the start line, before M
};

void PrintTo(const HearCase& hearCase, std::ostream* out)
{
    *out << hearCase.name;
}

class GameSound : public testing::TestWithParam<HearCase> {};

// Six seconds at rest, then W held for four: the wind grows louder with the speed (the author's
// ghost, which hums beside the start line from the first run, is off but for the mute's case,
// where its hum, G3 at 196 Hz, stands out of the wind at rest). With the volume at 0 the
// whole mix is silent, and after M the flight is.
TEST_P(GameSound, HoldingWSoundsLouderThanAtRest)
{
    const HearCase& hearCase = GetParam();
    const GameFolder folder{hearCase.settings};
    GameProcess game{folder.path, waveOutput(folder)};
    const auto window = game.waitForWindow(60s);
    ASSERT_TRUE(window) << game.output() << game.errorOutput();
    game.focus(*window);
    // The sound starts before the first frame: from then on the mix's times are at least those on
    // the test's clock.
    ASSERT_TRUE(game.waitForFirstFrame(*window, 60s));
    std::this_thread::sleep_for(2500ms); // past the mix's second second, at rest
    if (hearCase.mute)
        game.key("m");
    std::this_thread::sleep_for(1s);
    game.keyDown("w");
    std::this_thread::sleep_for(4s);
    const GameProcess::Exit exit = game.quit(30s); // W still held
    game.keyUp("w");
    EXPECT_EQ(exit.status, 0) << game.output() << game.errorOutput();
    EXPECT_EQ(game.output().find("No sound device"), std::string::npos) << game.output();
    EXPECT_EQ(game.output().find("Could not read sound"), std::string::npos) << game.output();

    // At rest: the mix's second second, before M and W. Flying: the loudest half second of the
    // mix's last three, all of them with W held (the wind grows with the speed), since W is held
    // until the game has ended and with it the mix.
    const double length = std::atof(runCommand("soxi -D '" + mixOf(folder).string() + "'").c_str());
    const double atRest = rmsOf(mixOf(folder), 1.0, 1.0);
    double flying = -1.0;
    for (double start = length - 3.0; start < length - 0.4; start += 0.5)
        flying = std::max(flying, rmsOf(mixOf(folder), start, 0.5));
    const double hum = rmsOf(mixOf(folder), 1.0, 1.0, "bandpass 196 4q");
    std::cout << hearCase.name << ": RMS at rest " << atRest << " (" << hum << " at 196 Hz), holding W " << flying
              << "\n";
    ASSERT_GT(length, 6.5) << "the mix covers the rest and the flight";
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
    // The wind alone has about 0.3 of its loudness at 196 Hz, with the hum about 0.8.
    if (hearCase.ghostHum) {
        EXPECT_GT(hum, 0.5 * atRest) << "the author's ghost hums";
    } else if (hearCase.audible) {
        EXPECT_LT(hum, 0.5 * atRest) << "no ghost hums";
    }
}

INSTANTIATE_TEST_SUITE_P(Mixes, GameSound,
                         testing::Values(HearCase{"Default", "[game]\nghost = false\n", false, true, false},
                                         HearCase{"VolumeZero", "[audio]\nvolume = 0\n", false, false, false},
                                         HearCase{"Muted", "", true, false, true}),
                         [](const auto& caseInfo) { return std::string{caseInfo.param.name}; });

// No sound device (no backend OpenAL Soft could open): one line, and the game plays on and ends
// with status 0, nothing on stderr.
TEST(GameSoundless, SaysSoOnceAndPlaysOn)
{
    const GameFolder folder{""};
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
    const GameFolder folder{""};
    folder.linkFilesOf("sounds");
    fs::remove(folder.path / "assets" / "sounds" / "chime.wav");
    fs::remove(folder.path / "assets" / "sounds" / "whoosh.wav");
    std::ofstream{folder.path / "assets" / "sounds" / "whoosh.wav"} << "not a sound\n";
    GameProcess game{folder.path, waveOutput(folder)};
    const auto window = game.waitForWindow(60s);
    ASSERT_TRUE(window) << game.output() << game.errorOutput();
    game.focus(*window);
    ASSERT_TRUE(game.waitForFirstFrame(*window, 60s));
    game.key("r");                       // the whoosh, silent
    std::this_thread::sleep_for(2500ms); // past the mix's second second, which is measured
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
    EXPECT_GT(rmsOf(mixOf(folder), 1.0, 1.0), 0.01) << "the wind plays";
}

// The mix in quarter seconds, and its longest stretch of silent quarters.
struct QuarterLevels {
    explicit QuarterLevels(const fs::path& mix)
    {
        rms = quarterLevels(mix);
        for (std::size_t from = 0; from < rms.size();) {
            std::size_t to = from;
            while (to < rms.size() && rms[to] >= 0.0 && rms[to] < 0.002)
                ++to;
            if (to - from > silentTo - silentFrom) {
                silentFrom = from;
                silentTo = to;
            }
            from = to + 1;
        }
        std::cout << "mix of " << rms.size() * 0.25 << " s, silent from " << silentFrom * 0.25 << " s to "
                  << silentTo * 0.25 << " s\n";
    }

    double loudest(std::size_t from, std::size_t to) const
    {
        double most = 0.0;
        for (std::size_t i = from; i < std::min(to, rms.size()); ++i)
            most = std::max(most, rms[i]);
        return most;
    }

    std::vector<double> rms;
    std::size_t silentFrom = 0;
    std::size_t silentTo = 0; // the longest run of silent quarters, [from, to)
};

// The game started with its mix going to a wave file, its window focused, past the first frames.
class GameSoundPause : public testing::Test {
protected:
    void SetUp() override
    {
        game.emplace(folder.path, waveOutput(folder));
        const auto window = game->waitForWindow(60s);
        ASSERT_TRUE(window) << game->output() << game->errorOutput();
        game->focus(*window);
        ASSERT_TRUE(game->waitForFirstFrame(*window, 60s));
    }

    GameFolder folder{""};
    std::optional<GameProcess> game;
};

// P at rest, P again after 2.5 s: the mix, in quarter seconds, has the wind, then a stretch of
// at least 1.5 s of silence (the pause), then the wind again.
TEST_F(GameSoundPause, APauseHoldsEverySoundAndGoingOnBringsTheWindBack)
{
    std::this_thread::sleep_for(2s);
    game->key("p");
    std::this_thread::sleep_for(2500ms);
    game->key("p");
    std::this_thread::sleep_for(2s);
    EXPECT_EQ(game->quit(30s).status, 0) << game->output() << game->errorOutput();

    const QuarterLevels mix{mixOf(folder)};
    EXPECT_GE(mix.silentTo - mix.silentFrom, 6u) << "at least 1.5 s of silence while paused";
    EXPECT_GT(mix.loudest(0, mix.silentFrom), 0.01) << "the wind before the pause";
    EXPECT_GT(mix.loudest(mix.silentTo, mix.silentTo + 4), 0.01) << "the wind within a second of going on";
}

// M pressed in the pause mutes the game then and there: going on, the wind stays silent to the
// end of the mix.
TEST_F(GameSoundPause, MInAPauseMutesAndTheGameGoesOnSilent)
{
    std::this_thread::sleep_for(2s);
    game->key("p");
    std::this_thread::sleep_for(1s);
    game->key("m");
    std::this_thread::sleep_for(1500ms);
    game->key("p");
    std::this_thread::sleep_for(2s);
    EXPECT_EQ(game->quit(30s).status, 0) << game->output() << game->errorOutput();

    const QuarterLevels mix{mixOf(folder)};
    EXPECT_GT(mix.loudest(0, mix.silentFrom), 0.01) << "the wind before the pause";
    EXPECT_GE(mix.silentTo - mix.silentFrom, 16u) << "silent from the pause through 2 s of flying on";
    EXPECT_GE(mix.silentTo + 2, mix.rms.size()) << "silent to the end";
}

} // namespace
