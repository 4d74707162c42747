#include "GameFolder.h"
#include "GameProcess.h"
#include "Screenshot.h"

#include <gtest/gtest.h>
// After GoogleTest: Xlib defines macros (None, Bool) that its headers use as names.
#include <X11/Xlib.h>

#include <thread>

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// Of the 800 x 800 window: the bottom line, with the run's clock, and the window without the HUD
// lines.
const Screenshot::Region clockLine = Screenshot::rows(800 - 16, 800);
const Screenshot::Region belowTheHud = Screenshot::rows(40, 800 - 40);

// A plain black window of the test's own at the screen's corner, as another program's would be:
// it can take the keyboard focus, and a large one covers the game's window.
class OtherWindow {
public:
    explicit OtherWindow(unsigned size = 100) : display{XOpenDisplay(nullptr)}
    {
        if (!display)
            return;
        window = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, size, size, 0, 0, 0);
        XMapWindow(display, window);
        XSync(display, False);
    }
    ~OtherWindow()
    {
        if (!display)
            return;
        XDestroyWindow(display, window);
        XCloseDisplay(display);
    }
    OtherWindow(const OtherWindow&) = delete;
    OtherWindow& operator=(const OtherWindow&) = delete;

    void takeFocus()
    {
        XSetInputFocus(display, window, RevertToPointerRoot, CurrentTime);
        XSync(display, False);
    }

private:
    Display* display;
    Window window = 0;
};

// The game started in `workDir`, its window focused, past the first frames.
class Controls : public testing::Test {
protected:
    void start(const fs::path& workDir)
    {
        game.emplace(workDir);
        const auto found = game->waitForWindow(60s);
        ASSERT_TRUE(found) << game->output() << game->errorOutput();
        window = *found;
        game->focus(window);
        game->centrePointer(window);
        ASSERT_TRUE(game->waitForFirstFrame(window, 60s)) << game->output();
    }

    Screenshot shot(const std::string& name) const
    {
        return takeScreenshot(fs::path{VOVU5_BINARY_DIR} / ("e2e-controls-" + name + ".png"), window);
    }

    void quitCleanly()
    {
        game->focus(window);
        const GameProcess::Exit exit = game->quit(30s);
        EXPECT_TRUE(exit.exited) << "signal " << exit.signal;
        EXPECT_EQ(exit.status, 0);
        EXPECT_EQ(game->errorOutput(), "");
    }

    std::optional<GameProcess> game;
    std::string window;
};

// Where the X pointer ends up when sent to (1200, 1000), outside the 800 x 800 window at the
// screen's corner: there when it is free, at the window's edge while the game holds it.
int pointerXAfterLeaving()
{
    runCommand("xdotool mousemove 1200 1000");
    std::this_thread::sleep_for(300ms);
    int x = 0;
    std::sscanf(runCommand("xdotool getmouselocation").c_str(), "x:%d", &x);
    return x;
}

// The middle of the 800 x 800 window, where the pause line is written.
const Screenshot::Region pauseLine = Screenshot::rows(380, 420);

// P with thrust held: the flyer, its sparks and the clock stop, the picture stays (the HUD's
// clock too) and says so; P again goes on.
TEST_F(Controls, PFreezesThePictureAndTheClockAndPAgainGoesOn)
{
    start(VOVU5_SOURCE_DIR);
    game->keyDown("w");
    std::this_thread::sleep_for(2s);
    game->key("p");
    std::this_thread::sleep_for(500ms);
    const Screenshot paused = shot("paused");
    std::this_thread::sleep_for(3s);
    const Screenshot stillPaused = shot("still-paused");
    EXPECT_LT(paused.difference(stillPaused), 0.05) << "the whole window, HUD clock included";
    EXPECT_EQ(pointerXAfterLeaving(), 1200) << "the pointer is free while paused";

    game->key("p");
    std::this_thread::sleep_for(2s);
    const Screenshot going = shot("going-on");
    game->keyUp("w");
    EXPECT_LT(pointerXAfterLeaving(), 800) << "and held by the game again after";
    EXPECT_GT(stillPaused.difference(going), 1.0) << "flying on";
    EXPECT_GT(stillPaused.difference(going, clockLine), 1.0) << "the clock runs again";
    EXPECT_GT(paused.count(pixel::white, pauseLine), going.count(pixel::white, pauseLine) + 100)
        << "\"Paused\" in the middle while paused, gone after";
    quitCleanly();
}

// Paused, the game rests and draws only when its picture may change; a window put over it and
// taken away gets the paused picture back exactly, and P still goes on.
TEST_F(Controls, ThePausedPictureComesBackAfterAnotherWindowCoveredIt)
{
    start(VOVU5_SOURCE_DIR);
    game->keyDown("w");
    std::this_thread::sleep_for(2s);
    game->key("p");
    game->keyUp("w");
    std::this_thread::sleep_for(500ms);
    const Screenshot paused = shot("rest-paused");
    {
        const OtherWindow cover{1280};
        std::this_thread::sleep_for(500ms);
        EXPECT_GT(paused.changedPixels(shot("rest-covered")), 100000) << "the other window covers the game's";
    }
    std::this_thread::sleep_for(700ms);
    EXPECT_EQ(paused.changedPixels(shot("rest-uncovered")), 0) << "the paused picture is back";
    game->focus(window);
    game->key("p");
    std::this_thread::sleep_for(1s);
    EXPECT_GT(paused.changedPixels(shot("rest-going-on")), 1000) << "P goes on";
    quitCleanly();
}

// P with thrust held, then Tab opens the course list and Tab again closes it: the game is still
// paused, the picture as still as in a plain pause; P goes on.
TEST_F(Controls, TheCourseListOpenedInAPauseClosesIntoThePause)
{
    start(VOVU5_SOURCE_DIR);
    game->keyDown("w");
    std::this_thread::sleep_for(2s);
    game->key("p");
    game->key("Tab");
    std::this_thread::sleep_for(300ms);
    game->key("Tab");
    std::this_thread::sleep_for(500ms);
    const Screenshot closed = shot("list-closed-in-pause");
    std::this_thread::sleep_for(1500ms);
    const Screenshot later = shot("list-closed-in-pause-later");
    EXPECT_EQ(closed.changedPixels(later), 0) << "still paused";
    EXPECT_GT(closed.count(pixel::white, pauseLine), 100) << "and saying so";
    game->key("p");
    std::this_thread::sleep_for(1s);
    game->keyUp("w");
    EXPECT_GT(later.changedPixels(shot("list-closed-in-pause-going-on")), 1000) << "P goes on";
    quitCleanly();
}

// The help lines, under the top line, and the picture below them.
const Screenshot::Region helpLines{0, 16, 400, 7 * 16};
const Screenshot::Region belowTheHelp = Screenshot::rows(250, 800 - 40); // 15 lines of 16 pixels

// In a pause F3 shows the help at once and R, which would change the race, says it does nothing;
// going on, the run was not reset.
TEST_F(Controls, InAPauseF3ShowsTheHelpAtOnceAndRWaitsForNothing)
{
    start(VOVU5_SOURCE_DIR);
    game->keyDown("w");
    std::this_thread::sleep_for(2s);
    game->key("p");
    std::this_thread::sleep_for(500ms);
    const Screenshot paused = shot("paused-no-help");
    game->key("F3");
    game->key("r");
    std::this_thread::sleep_for(500ms);
    const Screenshot help = shot("paused-help");
    EXPECT_GT(help.count(pixel::white, helpLines), paused.count(pixel::white, helpLines) + 300)
        << "the help lines show in the pause";
    EXPECT_LT(paused.difference(help, belowTheHelp), 0.05) << "nothing else moved";
    EXPECT_TRUE(game->waitForOutput("The game is paused: R does nothing until you press P.\n", 1, 10s))
        << game->output();
    game->key("p");
    std::this_thread::sleep_for(1s);
    game->keyUp("w");
    const std::string out = game->output();
    EXPECT_EQ(out.find("GameState was reset.\n", out.find("GameState was reset.\n") + 1), std::string::npos)
        << "no reset after the first run's start: " << out;
    quitCleanly();
}

TEST_F(Controls, AnotherWindowTakingTheFocusPauses)
{
    start(VOVU5_SOURCE_DIR);
    game->keyDown("w");
    std::this_thread::sleep_for(1s);
    OtherWindow other;
    other.takeFocus();
    game->keyUp("w");
    std::this_thread::sleep_for(1s);
    const Screenshot paused = shot("focus-lost");
    std::this_thread::sleep_for(3s);
    const Screenshot stillPaused = shot("focus-lost-later");
    EXPECT_LT(paused.difference(stillPaused), 0.05) << "nothing moves";
    EXPECT_GT(paused.count(pixel::white, pauseLine), 100) << "\"Paused\" in the middle";

    // Back in the game, the pause waits for the player's key.
    game->focus(window);
    std::this_thread::sleep_for(1s);
    EXPECT_LT(stillPaused.difference(shot("focus-back")), 0.05);
    game->key("p");
    std::this_thread::sleep_for(2s);
    EXPECT_GT(stillPaused.difference(shot("focus-back-going-on"), clockLine), 1.0) << "the clock runs again";
    quitCleanly();
}

// Thrust moved to the Up arrow: W no longer moves the flyer, Up does. At a fixed render scale:
// the automatic one settles over the first seconds, which would change the picture with or
// without thrust.
TEST_F(Controls, AReboundKeyActsAndItsOldKeyNoLongerDoes)
{
    const GameFolder folder{"[keys]\nthrust = Up\n[window]\nrender_scale = 1\n"};
    start(folder.path);
    const Screenshot before = shot("rebound-start");
    game->keyDown("w");
    std::this_thread::sleep_for(3s);
    const Screenshot afterW = shot("rebound-w");
    game->keyUp("w");
    game->keyDown("Up");
    std::this_thread::sleep_for(3s);
    const Screenshot afterUp = shot("rebound-up");
    game->keyUp("Up");
    // Without the HUD lines, whose clock runs either way.
    EXPECT_LT(before.difference(afterW, belowTheHud), 1.0) << "W is no longer thrust";
    EXPECT_GT(afterW.difference(afterUp, belowTheHud), 5.0) << "Up is";
    quitCleanly();
    EXPECT_EQ(game->output().find("Setting keys"), std::string::npos) << game->output();
}

// With nothing pressed the first picture is the settled chase view: the camera does not swing in
// from behind the start. The HUD lines are left out: their clock runs. At a fixed render scale,
// which the automatic one would lower on a slow machine, blurring the later picture. The early
// picture is the first drawn one at least 0.3 s after the window appeared (on a loaded machine the
// first frame can come later than that), the later one 1.2 s after it.
TEST_F(Controls, TheStartPictureDoesNotSwing)
{
    const GameFolder folder{"[window]\nrender_scale = 1\n"};
    game.emplace(folder.path);
    const auto found = game->waitForWindow(60s);
    ASSERT_TRUE(found) << game->output() << game->errorOutput();
    window = *found;
    std::this_thread::sleep_until(std::chrono::steady_clock::now() + 300ms);
    Screenshot early = shot("start-early");
    const auto giveUp = std::chrono::steady_clock::now() + 30s;
    while (early.count(pixel::white, clockLine) <= 40 && std::chrono::steady_clock::now() < giveUp) {
        std::this_thread::sleep_for(50ms);
        early = shot("start-early");
    }
    const auto drawn = std::chrono::steady_clock::now();
    std::this_thread::sleep_until(drawn + 1200ms);
    const Screenshot later = shot("start-later");
    EXPECT_GT(early.count(pixel::white, clockLine), 40) << "the game is drawing";
    EXPECT_LT(early.difference(later, belowTheHud), 1.0);
    quitCleanly();
}

} // namespace
