#include "GameFolder.h"
#include "GameProcess.h"
#include "Screenshot.h"

#include <gtest/gtest.h>

#include <thread>

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// The game's own settings for a window of this size.
std::string windowSettings(int width, int height)
{
    return "[window]\nwidth = " + std::to_string(width) + "\nheight = " + std::to_string(height) +
        "\n[camera]\nfar = 1000\n";
}

struct Window {
    const char* name;
    int width;
    int height;
};

void PrintTo(const Window& window, std::ostream* out)
{
    *out << window.name;
}

class GameSpeed : public testing::TestWithParam<Window> {};

// Held thrust brings the flyer to full speed in 15 s. Flying straight on from the start it
// leaves the sky dome (radius 400) after about 13 s, 517 units out, and from then on the
// player sees the empty black beyond it. The game runs at that speed in a large window,
// where a frame takes about 80 ms here, just as in a small one, where frames are cheap: were
// the game a step per frame, the large window would still show the sky after 20 s, some 60
// units out. The times leave room for a loaded machine: a frame of more than a quarter
// second (the screenshot stalls the X server) loses game time.
TEST_P(GameSpeed, HoldingWLeavesTheSkyDomeInFifteenSeconds)
{
    const Window& size = GetParam();
    const GameFolder folder{windowSettings(size.width, size.height)};
    GameProcess game{folder.path};
    const auto window = game.waitForWindow(60s);
    ASSERT_TRUE(window) << game.output() << game.errorOutput();
    game.focus(*window);
    ASSERT_TRUE(game.waitForFirstFrame(*window, 60s));

    const fs::path shots{VOVU5_BINARY_DIR};
    const std::string stem = std::string{"e2e-speed-"} + size.name;
    game.keyDown("w");
    std::this_thread::sleep_for(9s);
    const Screenshot inside = takeScreenshot(shots / (stem + "-9s.png"), *window);
    std::this_thread::sleep_for(11s);
    const Screenshot outside = takeScreenshot(shots / (stem + "-20s.png"), *window);
    game.keyUp("w");

    EXPECT_LT(inside.share(pixel::black), 0.1) << "at 9 s, no more than 250 units out, the sky is all around";
    EXPECT_GT(outside.share(pixel::black), 0.5) << "at 20 s the sky dome is behind";

    const GameProcess::Exit exit = game.quit(30s);
    EXPECT_TRUE(exit.exited);
    EXPECT_EQ(exit.status, 0);
}

// A short flight in a small window, which the sanitized pass runs too (it leaves the pace above to
// the Release game): the picture is drawn and changes with the flight, and the game ends cleanly.
TEST(SmallWindow, AShortFlightDrawsTheSkyAndEndsCleanly)
{
    const GameFolder folder{windowSettings(200, 150)};
    GameProcess game{folder.path};
    const auto window = game.waitForWindow(60s);
    ASSERT_TRUE(window) << game.output() << game.errorOutput();
    game.focus(*window);
    ASSERT_TRUE(game.waitForFirstFrame(*window, 60s));
    const fs::path shots{VOVU5_BINARY_DIR};
    const Screenshot atRest = takeScreenshot(shots / "e2e-small-window-rest.png", *window);
    game.keyDown("w");
    std::this_thread::sleep_for(3s);
    const Screenshot flying = takeScreenshot(shots / "e2e-small-window-flying.png", *window);
    game.keyUp("w");

    EXPECT_EQ(game.windowSize(*window), std::make_pair(200, 150));
    EXPECT_LT(flying.share(pixel::black), 0.1) << "the sky all around";
    EXPECT_GT(atRest.difference(flying), 1.0) << "the picture moves with the flight";
    const GameProcess::Exit exit = game.quit(30s);
    EXPECT_TRUE(exit.exited);
    EXPECT_EQ(exit.status, 0) << game.output();
    EXPECT_EQ(game.errorOutput(), "");
}

INSTANTIATE_TEST_SUITE_P(Windows, GameSpeed, testing::Values(Window{"800x800", 800, 800}, Window{"200x150", 200, 150}),
                         [](const auto& caseInfo) { return std::string{caseInfo.param.name}; });

} // namespace
