#include "GameProcess.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <thread>

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

using PixelTest = std::function<bool(const std::array<int, 3>&)>;

// Pixels of a rectangle (top-left origin, as on screen) that pass a colour test.
int countPixels(const Screenshot& shot, int x0, int y0, int x1, int y1, const PixelTest& test)
{
    int count = 0;
    for (int y = std::max(0, y0); y < std::min(shot.height, y1); ++y)
        for (int x = std::max(0, x0); x < std::min(shot.width, x1); ++x)
            count += test(shot.at(x, y)) ? 1 : 0;
    return count;
}

int countPixels(const Screenshot& shot, const PixelTest& test)
{
    return countPixels(shot, 0, 0, shot.width, shot.height, test);
}

// Mean absolute difference per channel over a rectangle of two pictures of the same size.
double difference(const Screenshot& a, const Screenshot& b, int x0, int y0, int x1, int y1)
{
    double sum = 0.0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            for (int c = 0; c < 3; ++c)
                sum += std::abs(a.at(x, y)[c] - b.at(x, y)[c]);
    return sum / (3.0 * (x1 - x0) * (y1 - y0));
}

const PixelTest black = [](const std::array<int, 3>& p) { return std::max({p[0], p[1], p[2]}) < 16; };
const PixelTest white = [](const std::array<int, 3>& p) { return std::min({p[0], p[1], p[2]}) > 235; };
const PixelTest green = [](const std::array<int, 3>& p) { return p[1] > 150 && p[1] > p[0] + 60 && p[1] > p[2] + 60; };
const PixelTest red = [](const std::array<int, 3>& p) { return p[0] > 150 && p[1] < 80 && p[2] < 80; };
// The sparks' warm yellow, burnt towards white by the bloom: unlike white text or clouds.
const PixelTest glow = [](const std::array<int, 3>& p) { return p[0] > 230 && p[1] > 180 && p[2] < p[0] - 50; };

// The game started from the repository with the shipped settings (an 800 x 800 window), as a
// player starts it; screenshots of its window are kept in the build folder for a look.
class PlaySession : public testing::Test {
protected:
    void SetUp() override
    {
        game.emplace(VOVU5_SOURCE_DIR);
        const auto found = game->waitForWindow(60s);
        ASSERT_TRUE(found) << game->output() << game->errorOutput();
        window = *found;
        game->focus(window);
        game->centrePointer(window);
        std::this_thread::sleep_for(4s); // the first frames compile the shaders
    }

    Screenshot shot(const std::string& name)
    {
        std::this_thread::sleep_for(1s); // let a few frames show what the keys did
        const fs::path path = fs::path{VOVU5_BINARY_DIR} / ("e2e-" + name + ".png");
        Screenshot taken = takeScreenshot(path, window);
        EXPECT_EQ(taken.width, 800) << path;
        EXPECT_EQ(taken.height, 800) << path;
        return taken;
    }

    void hold(const std::string& keys, std::chrono::milliseconds duration)
    {
        game->keyDown(keys);
        std::this_thread::sleep_for(duration);
        game->keyUp(keys);
    }

    void quitAndExpectCleanExit()
    {
        const GameProcess::Exit exit = game->quit(30s);
        EXPECT_TRUE(exit.exited) << "signal " << exit.signal;
        EXPECT_EQ(exit.status, 0);
        EXPECT_EQ(game->errorOutput(), "");
        std::string out = game->output();
        std::transform(out.begin(), out.end(), out.begin(), ::tolower);
        EXPECT_EQ(out.find("error"), std::string::npos) << game->output();
    }

    std::optional<GameProcess> game;
    std::string window;
};

TEST_F(PlaySession, ChaseViewSkyRingAndHud)
{
    const Screenshot start = shot("start");
    EXPECT_LT(countPixels(start, black), 800 * 800 / 50) << "the sky should fill the background";
    EXPECT_GT(countPixels(start, 0, 784, 400, 800, white), 40) << "bottom line: best and current time";
    EXPECT_GT(countPixels(start, 0, 0, 400, 16, white), 40) << "top line: help hint and particles";

    // Ring 0 lies ahead and to the right, a little above the view's centre: turn toward it.
    game->moveMouse(130, -300);
    const Screenshot turned = shot("turned-to-ring");
    EXPECT_GT(countPixels(turned, green), 50) << "the green target ring should be in view";

    game->key("F3");
    const Screenshot help = shot("help");
    game->key("F3");
    const Screenshot noHelp = shot("help-hidden");
    const int helpWhite = countPixels(help, 0, 16, 400, 7 * 16, white);
    const int noHelpWhite = countPixels(noHelp, 0, 16, 400, 7 * 16, white);
    EXPECT_GT(helpWhite, noHelpWhite + 300) << "F3 shows six help lines below the top line";
    EXPECT_LT(noHelpWhite, 100) << "a second F3 hides them";

    quitAndExpectCleanExit();
}

TEST_F(PlaySession, TrailsGlowAndDebugGeometryShowsCollisionVolumes)
{
    const Screenshot resting = shot("resting");
    hold("w", 3s);
    game->keyDown("w");
    const Screenshot flying = shot("trails");
    EXPECT_GT(countPixels(flying, glow), countPixels(resting, glow) + 100) << "two glowing trails behind the flyer";

    game->key("F2");
    const Screenshot debug = shot("debug-geometry");
    game->keyUp("w");
    EXPECT_GT(countPixels(debug, red), countPixels(flying, red) + 300) << "red collision cylinders";

    quitAndExpectCleanExit();
}

TEST_F(PlaySession, FreeCameraLeavesAndReturnsAndResetRestartsTheRun)
{
    const Screenshot chase = shot("chase");
    game->key("F1");
    hold("w", 2s);
    const Screenshot free = shot("free-camera");
    game->key("F1");
    std::this_thread::sleep_for(2s); // the chase camera swings back
    const Screenshot back = shot("chase-again");

    const double away = difference(chase, free, 200, 200, 600, 600);
    const double returned = difference(chase, back, 200, 200, 600, 600);
    EXPECT_GT(away, 3.0 * returned) << "the free camera leaves the flyer, the chase view returns to it";

    game->key("r");
    quitAndExpectCleanExit();
    const std::string out = game->output();
    std::size_t resets = 0;
    for (std::size_t at = out.find("GameState was reset.\n"); at != std::string::npos;
         at = out.find("GameState was reset.\n", at + 1))
        ++resets;
    EXPECT_EQ(resets, 2u) << "once at the start, once for R";
}

TEST_F(PlaySession, AMinuteOfPlayEndsCleanly)
{
    const char* keys[] = {"w", "s", "a", "d", "space", "shift", "F1", "F2", "F3", "r", "w"};
    const auto end = std::chrono::steady_clock::now() + 60s;
    for (int step = 0; std::chrono::steady_clock::now() < end; ++step) {
        const char* key = keys[step % std::size(keys)];
        game->keyDown(key);
        game->keyDown("w");
        game->moveMouse((step * 37) % 90 - 45, (step * 23) % 60 - 30);
        if (step % 8 == 7)
            game->centrePointer(window);
        std::this_thread::sleep_for(700ms);
        game->keyUp(key);
    }
    game->keyUp("w");
    quitAndExpectCleanExit();
}

} // namespace
