// The instant replay as a player meets it in the real game: a short course flown to the finish,
// then V shows it again; its picture, its pause, leaving it, and its sound in the mix.
#include "GameFolder.h"
#include "GameProcess.h"
#include "HopCourse.h"
#include "Screenshot.h"
#include "SoundMix.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iostream>
#include <regex>
#include <thread>

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// The HUD's bottom line: the times.
const Screenshot::Region timesLine = Screenshot::rows(780, 800);

std::size_t countOf(const std::string& text, const std::string& line)
{
    std::size_t count = 0;
    for (auto at = text.find(line); at != std::string::npos; at = text.find(line, at + 1))
        ++count;
    return count;
}

// The stretches of the mix with sound in them, quarters apart by less than two seconds of silence
// taken as one.
int soundBursts(const std::vector<double>& quarters)
{
    constexpr double silent = 0.002;
    constexpr std::size_t joined = 8;
    int bursts = 0;
    std::size_t lastLoud = 0;
    bool any = false;
    for (std::size_t quarter = 0; quarter < quarters.size(); ++quarter) {
        if (quarters[quarter] < silent)
            continue;
        if (!any || quarter - lastLoud > joined)
            ++bursts;
        any = true;
        lastLoud = quarter;
    }
    return bursts;
}

// Finished with W held, then after three quiet seconds V: the console names the run, the clock runs
// with no key held, P holds it and P goes on; Escape leaves it and the game plays on, with no
// medal or finish of the replay's own on the console. Without the wind only the cues sound: the
// run's chimes and fanfare, the replay's, then the whoosh of the new run, apart.
TEST(Replay, VShowsTheFinishedRunPHoldsItAndEscapeLeavesItCountingNothing)
{
    const GameFolder folder{"[window]\nrender_scale = 1\n[game]\ncourse = hop\nghost = false\n"};
    folder.linkFilesOf("courses");
    folder.linkFilesOf("sounds");
    fs::remove(folder.path / "assets" / "sounds" / "wind.wav");
    std::ofstream{folder.path / "assets" / "courses" / "hop.toml"} << "author_time = 3.0\n" << hopCourse;
    GameProcess game{folder.path, waveOutput(folder.path)};
    const auto window = game.waitForWindow(60s);
    ASSERT_TRUE(window) << game.output() << game.errorOutput();
    game.focus(*window);
    ASSERT_TRUE(game.waitForFirstFrame(*window, 60s));
    const auto shot = [&](const std::string& name) {
        return takeScreenshot(fs::path{VOVU5_BINARY_DIR} / ("e2e-replay-" + name + ".png"), *window);
    };

    game.keyDown("w");
    const bool finished = game.waitForOutput("Wind condition hit! Resetting game. :)\n", 1, 30s);
    game.keyUp("w");
    ASSERT_TRUE(finished) << game.output();
    std::this_thread::sleep_for(3s);
    game.key("v");
    ASSERT_TRUE(game.waitForOutput(" s (finished)\n", 1, 10s)) << game.output();
    EXPECT_TRUE(std::regex_search(game.output(), std::regex{"\nReplay: Hop, [0-9]+\\.[0-9]{3} s \\(finished\\)\n"}))
        << game.output();

    std::this_thread::sleep_for(700ms);
    const Screenshot moving = shot("moving");
    std::this_thread::sleep_for(400ms);
    EXPECT_GT(shot("moved").difference(moving, timesLine), 0.0) << "the replay's clock runs with no key held";
    game.key("p");
    std::this_thread::sleep_for(300ms);
    const Screenshot held = shot("paused");
    std::this_thread::sleep_for(600ms);
    EXPECT_EQ(shot("still-paused").difference(held, timesLine), 0.0) << "P holds the replay";
    game.key("p");
    std::this_thread::sleep_for(7s); // past both rings to the end, which holds
    game.key("Escape");
    ASSERT_TRUE(game.waitForOutput("GameState was reset.\n", 3, 10s)) << "a new run " << game.output();
    EXPECT_FALSE(game.wait(2s).exited) << "the Escape that left the replay did not quit";

    const GameProcess::Exit exit = game.quit(30s);
    EXPECT_EQ(exit.status, 0) << game.output();
    EXPECT_EQ(game.errorOutput(), "");
    const std::string out = game.output();
    EXPECT_EQ(countOf(out, "Wind condition hit!"), 1u) << out;
    EXPECT_EQ(countOf(out, "Medal: "), 1u) << "nothing in the replay counts: " << out;

    const std::vector<double> quarters = quarterLevels(mixOf(folder.path));
    const int bursts = soundBursts(quarters);
    std::cout << "mix of " << quarters.size() * 0.25 << " s, " << bursts << " stretches of sound\n";
    EXPECT_GE(bursts, 3) << "the run's cues, the replay's chimes, the new run's whoosh";
}

} // namespace
