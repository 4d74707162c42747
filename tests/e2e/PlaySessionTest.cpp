#include "GameFolder.h"
#include "GameProcess.h"
#include "Screenshot.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <thread>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

using Region = Screenshot::Region;

// The six help lines below the top line of the 800 x 800 window.
const Region helpLines{0, 16, 400, 7 * 16};

// The window once the chase camera has stopped swinging: two pictures a second apart that agree
// (the camera is drawn toward the flyer's heading frame by frame, slowly on a loaded machine).
Screenshot settledShot(const std::string& window, const fs::path& path)
{
    Screenshot last = takeScreenshot(path, window);
    for (int tries = 0; tries < 30; ++tries) {
        std::this_thread::sleep_for(1s);
        Screenshot next = takeScreenshot(path, window);
        const bool settled = last.difference(next, Screenshot::rows(40, next.height - 40)) < 1.5;
        last = std::move(next);
        if (settled)
            break;
    }
    return last;
}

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
        ASSERT_TRUE(game->waitForFirstFrame(window, 60s));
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
    EXPECT_LT(start.count(pixel::black), 800 * 800 / 50) << "the sky should fill the background";
    EXPECT_GT(start.count(pixel::white, Region{0, 784, 400, 800}), 40) << "bottom line: best and current time";
    EXPECT_GT(start.count(pixel::white, Region{0, 0, 400, 16}), 40) << "top line: help hint and particles";

    // Ring 0 lies 45 degrees to the right of the start heading and 25 degrees below it. Turned
    // 29 degrees right and 6 up, the flyer leaves it in view once the chase camera has swung in
    // behind (within a second of game time): right of the flyer, below its wing.
    game->moveMouse(500, -100);
    const Screenshot turned = shot("turned-to-ring");
    EXPECT_GT(turned.count(pixel::green), 50) << "the green target ring should be in view";

    game->key("F3");
    const Screenshot help = shot("help");
    game->key("F3");
    const Screenshot noHelp = shot("help-hidden");
    const int helpWhite = help.count(pixel::white, helpLines);
    const int noHelpWhite = noHelp.count(pixel::white, helpLines);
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
    EXPECT_GT(flying.count(pixel::glow), resting.count(pixel::glow) + 100) << "two glowing trails behind the flyer";

    game->key("F2");
    const Screenshot debug = shot("debug-geometry");
    game->keyUp("w");
    EXPECT_GT(debug.count(pixel::red), flying.count(pixel::red) + 300) << "red collision cylinders";

    quitAndExpectCleanExit();
}

TEST_F(PlaySession, FreeCameraLeavesAndReturnsAndResetRestartsTheRun)
{
    const Screenshot chase = settledShot(window, fs::path{VOVU5_BINARY_DIR} / "e2e-chase.png");
    game->key("F1");
    // The free camera starts from the chase view; a quarter turn and a flight take it away.
    for (int step = 0; step < 5; ++step) {
        game->moveMouse(300, 0);
        std::this_thread::sleep_for(200ms);
    }
    hold("w", 2s);
    const Screenshot free = shot("free-camera");
    game->key("F1");
    const Screenshot back = settledShot(window, fs::path{VOVU5_BINARY_DIR} / "e2e-chase-again.png");

    const double away = chase.difference(free, Region{200, 200, 600, 600});
    const double returned = chase.difference(back, Region{200, 200, 600, 600});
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

// Taps as short as the X server makes them, the way `xdotool key` sends them: each one counts,
// in every run. The log file is the game's standard output, read while the game runs.
TEST(Taps, EveryTapCountsFiveTimesInARow)
{
    for (int run = 1; run <= 5; ++run) {
        SCOPED_TRACE("run " + std::to_string(run));
        GameProcess game{VOVU5_SOURCE_DIR};
        const auto window = game.waitForWindow(60s);
        ASSERT_TRUE(window) << game.output() << game.errorOutput();
        game.focus(*window);
        ASSERT_TRUE(game.waitForFirstFrame(*window, 60s)) << game.output();
        const fs::path saved = fs::path{VOVU5_BINARY_DIR} / "e2e-tap-help.png";
        const int before = takeScreenshot(saved, *window).count(pixel::white, helpLines);

        game.tap("F3");
        int after = before;
        const auto giveUp = std::chrono::steady_clock::now() + 5s;
        while (after <= before + 300 && std::chrono::steady_clock::now() < giveUp) {
            std::this_thread::sleep_for(250ms);
            after = takeScreenshot(saved, *window).count(pixel::white, helpLines);
        }
        EXPECT_GT(after, before + 300) << "a tap of F3 shows the help";

        game.tap("r");
        EXPECT_TRUE(game.waitForOutput("GameState was reset.\n", 2, 10s)) << "a tap of R resets the run";

        game.tap("Escape");
        const GameProcess::Exit exit = game.wait(15s);
        EXPECT_TRUE(exit.exited) << "a tap of Escape ends the game";
        EXPECT_EQ(exit.status, 0);
    }
}

// A player who presses Escape the moment the window shows, while the game is still loading.
TEST(Taps, EscapeWhileTheWindowIsAppearingEndsTheGame)
{
    GameProcess game{VOVU5_SOURCE_DIR};
    const auto window = game.waitForWindow(60s);
    ASSERT_TRUE(window) << game.output() << game.errorOutput();
    game.focus(*window);
    game.tap("Escape");
    const GameProcess::Exit exit = game.wait(30s);
    EXPECT_TRUE(exit.exited) << "the game is still running";
    EXPECT_EQ(exit.status, 0);
}

// Wherever the pointer is when the game starts, the first picture is the same: the flyer level
// on its start heading, seen from behind.
TEST(Start, LevelWhereverThePointerIs)
{
    std::vector<Screenshot> shots;
    for (const char* pointer : {"400 400", "0 0"}) { // the window's centre and its corner
        runCommand(std::string{"xdotool mousemove "} + pointer);
        GameProcess game{VOVU5_SOURCE_DIR};
        const auto window = game.waitForWindow(60s);
        ASSERT_TRUE(window) << game.output() << game.errorOutput();
        game.focus(*window);
        ASSERT_TRUE(game.waitForFirstFrame(*window, 60s)) << game.output();
        const char* name = pointer[0] == '0' ? "e2e-start-pointer-corner.png" : "e2e-start-pointer-centre.png";
        shots.push_back(settledShot(*window, fs::path{VOVU5_BINARY_DIR} / name));
        EXPECT_EQ(game.quit(30s).status, 0);
    }
    // Everything but the HUD lines, whose clocks differ.
    EXPECT_LT(shots[0].difference(shots[1], Screenshot::rows(40, 760)), 4.0) << "the same level start";
}

// The start view of the game started in `folder`, once the chase camera has settled; the game
// then quits cleanly.
Screenshot settledStart(const fs::path& folder, const std::string& name)
{
    GameProcess game{folder};
    const auto window = game.waitForWindow(60s);
    EXPECT_TRUE(window) << game.output() << game.errorOutput();
    if (!window)
        return {};
    game.focus(*window);
    game.centrePointer(*window);
    EXPECT_TRUE(game.waitForFirstFrame(*window, 60s)) << game.output();
    Screenshot shot = settledShot(*window, fs::path{VOVU5_BINARY_DIR} / ("e2e-" + name + ".png"));
    EXPECT_EQ(game.quit(30s).status, 0);
    return shot;
}

// Green within 100 pixels of the window's edge, where the guide's arrow sits (its tip 40 pixels
// inside the edge of the 800 x 800 window, 40 long).
int greenAtTheEdge(const Screenshot& shot)
{
    return shot.count(pixel::green) - shot.count(pixel::green, Region{100, 100, shot.width - 100, shot.height - 100});
}

// The first ring lies out of the start view, below and to the right: the guide's green arrow at
// the window's edge shows the way, and "Ring 1/17" stands on the times line after the times.
// With the guide off the start picture has neither (the look of the game without it).
TEST(Guide, TheStartViewShowsTheWayToTheFirstRingAndTheRingCount)
{
    const Screenshot guided = settledStart(VOVU5_SOURCE_DIR, "guide");
    const GameFolder unguidedFolder{"[game]\nguide = false\n"};
    const Screenshot unguided = settledStart(unguidedFolder.path, "no-guide");
    ASSERT_EQ(guided.width, 800);
    ASSERT_EQ(unguided.width, 800);

    EXPECT_LT(greenAtTheEdge(unguided), 10) << "without the guide the start view has no green at its edge";
    EXPECT_GT(greenAtTheEdge(guided), greenAtTheEdge(unguided) + 200) << "the arrow toward the first ring";
    // The times line ends before x = 290 (at 800 x 800); the count follows it.
    const int countWhite = guided.count(pixel::white, Region{290, 784, 450, 800});
    EXPECT_GT(countWhite, 20) << "the ring count beside the times";
    EXPECT_LT(unguided.count(pixel::white, Region{290, 784, 450, 800}), 5)
        << "nothing beside the times without the guide";
}

} // namespace
