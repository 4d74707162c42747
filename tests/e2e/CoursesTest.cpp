// The courses as a player meets them: chosen by the settings, a broken file beside the good ones,
// and the course list opened with Tab in the real game.
#include "GameFolder.h"
#include "GameProcess.h"
#include "HopCourse.h"
#include "Screenshot.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iostream>
#include <thread>

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

using Region = Screenshot::Region;

// Everything but the HUD's lines, whose times run.
const Screenshot::Region belowTheHud = Screenshot::rows(40, 800 - 40);

// A folder with the test's own courses beside the shipped ones (or beside the standard one only),
// the player's folder empty.
class Courses : public testing::Test {
protected:
    void start(const std::string& settings, const std::map<std::string, std::string>& courseFiles,
               bool everyShippedCourse = true)
    {
        folder.emplace(settings);
        folder->linkFilesOf("courses");
        if (!everyShippedCourse)
            for (const auto& entry : fs::directory_iterator{folder->path / "assets" / "courses"})
                if (entry.path().filename() != "standard.toml")
                    fs::remove(entry.path());
        for (const auto& [name, text] : courseFiles)
            std::ofstream{folder->path / "assets" / "courses" / name} << text;
        game.emplace(folder->path,
                     std::map<std::string, std::string>{{"XDG_DATA_HOME", (folder->path / "data").string()}});
        const auto found = game->waitForWindow(60s);
        ASSERT_TRUE(found) << game->output() << game->errorOutput();
        window = *found;
        game->focus(window);
        ASSERT_TRUE(game->waitForFirstFrame(window, 60s));
    }

    Screenshot shot(const std::string& name) const
    {
        return takeScreenshot(fs::path{VOVU5_BINARY_DIR} / ("e2e-courses-" + name + ".png"), window);
    }

    void quitCleanly()
    {
        const GameProcess::Exit exit = game->quit(30s);
        EXPECT_EQ(exit.status, 0) << game->output();
        EXPECT_EQ(game->errorOutput(), "");
    }

    // Whether, within ten seconds, the picture below the HUD comes to differ from `atRest` as a
    // ghost flying across it makes it differ. At rest without a ghost the difference stays near
    // 0.0006; a ghost leaving the start line makes it some 0.09.
    bool ghostFliesOff(const Screenshot& atRest, const std::string& name) const
    {
        constexpr double ghostShown = 0.01;
        double most = 0.0;
        for (int tick = 0; tick < 20 && most <= ghostShown; ++tick) {
            std::this_thread::sleep_for(500ms);
            most = std::max(most, atRest.difference(shot(name), belowTheHud));
        }
        std::cout << name << ": the picture differs by up to " << most << " from the start\n";
        return most > ghostShown;
    }

    std::optional<GameFolder> folder;
    std::optional<GameProcess> game;
    std::string window;
};

// A broken course file is one line and left out; the game plays on the others, which it lists.
TEST_F(Courses, ABrokenCourseIsOneLineAndTheOthersFly)
{
    start("", {{"broken.toml", "name = \"Broken\"\n[start\nposition = [0.0, 1.0]\n"}});
    ASSERT_TRUE(game->waitForOutput("Course: Sky Spiral (17 rings)\n", 1, 30s)) << game->output();
    quitCleanly();
    const std::string out = game->output();
    std::size_t lines = 0;
    for (auto at = out.find("broken.toml"); at != std::string::npos; at = out.find("broken.toml", at + 1))
        ++lines;
    EXPECT_EQ(lines, 1u) << out;
    const auto listed = out.find("Courses: standard, ");
    ASSERT_NE(listed, std::string::npos) << out;
    EXPECT_EQ(out.find("broken", listed), std::string::npos) << "not among the courses: " << out;
}

// Beside the standard course only, start on the hop and finish it: its best run makes a ghost (the
// hop has an author's time but no author's run, so no ghost flies before it). P, Tab, Up, Enter
// flies the standard course from its start; Tab, Down, Enter brings the hop back, with its ghost
// flying off ahead while the flyer waits on the start line.
TEST_F(Courses, TheListFliesAnotherCourseAndTheFirstComesBackWithItsGhost)
{
    start("[window]\nrender_scale = 1\n[game]\ncourse = hop\n",
          {{"hop.toml", "author_time = 9.0\n" + std::string{hopCourse}}}, false);
    ASSERT_TRUE(game->waitForOutput("Course: Hop (2 rings)\n", 1, 30s)) << game->output();
    std::this_thread::sleep_for(1s);
    const Screenshot hopStart = shot("hop-start");
    std::this_thread::sleep_for(500ms);
    const double still = hopStart.difference(shot("hop-start-later"), belowTheHud);
    EXPECT_LT(still, 0.05) << "at rest on the start line nothing moves";
    game->keyDown("w");
    const bool finished = game->waitForOutput("Wind condition hit! Resetting game. :)\n", 1, 30s);
    game->keyUp("w");
    ASSERT_TRUE(finished) << game->output();

    // Paused first, the picture under the list stays as it was: what turns green is the list's.
    game->key("p");
    std::this_thread::sleep_for(500ms);
    const Screenshot beforeList = shot("before-list");
    game->key("Tab");
    std::this_thread::sleep_for(500ms);
    const Screenshot list = shot("list");
    EXPECT_GT(list.countNew(pixel::green, beforeList, Screenshot::rows(300, 500)), 200) << "the chosen course in green";
    game->key("Up");
    game->key("Return");
    ASSERT_TRUE(game->waitForOutput("Course: Sky Spiral (17 rings)\n", 1, 30s)) << game->output();
    std::this_thread::sleep_for(1s);
    EXPECT_GT(hopStart.difference(shot("standard-start"), belowTheHud), 5.0) << "another course's start";

    game->key("Tab");
    game->key("Down");
    game->key("Return");
    ASSERT_TRUE(game->waitForOutput("Course: Hop (2 rings)\n", 2, 30s)) << game->output();
    // The best run waited on the start line as long as the first picture took; then it flies off.
    EXPECT_TRUE(ghostFliesOff(hopStart, "hop-again")) << "the ghost flies off ahead while the flyer waits";
    quitCleanly();
}

// The shipped standard course with its author's run: from the first run its ghost flies off the
// start line while the flyer waits there.
TEST_F(Courses, TheAuthorsGhostFliesTheStandardCourseFromTheFirstRun)
{
    start("[window]\nrender_scale = 1\n", {});
    ASSERT_TRUE(game->waitForOutput("Course: Sky Spiral (17 rings)\n", 1, 30s)) << game->output();
    const Screenshot first = shot("author-start");
    EXPECT_TRUE(ghostFliesOff(first, "author-ghost")) << "the author's ghost flies off ahead";
    quitCleanly();
    EXPECT_EQ(game->output().find("has no author ghost"), std::string::npos) << game->output();
}

// The hop with its author's time: the HUD shows the medal to reach before the first run, at the
// right end of the times line, and the finish names the medal won on the console. The hop without
// one takes the autopilot's, and its medal to reach shows too.
TEST_F(Courses, TheHudShowsTheMedalToReachAndTheFinishNamesTheMedalWon)
{
    const std::string timed = "author_time = 3.0\n" + std::string{hopCourse};
    start("[window]\nrender_scale = 1\n[game]\ncourse = timed\n", {{"timed.toml", timed}, {"hop.toml", hopCourse}},
          false);
    ASSERT_TRUE(game->waitForOutput("Course: Hop (2 rings)\n", 1, 30s)) << game->output();
    const Region targetPlace{600, 784, 800, 800};
    const Screenshot target = shot("medal-target");
    EXPECT_GT(target.count(pixel::white, targetPlace), 20) << "\"Bronze 5.10\" at the end of the times line";
    game->keyDown("w");
    const bool finished = game->waitForOutput("Wind condition hit! Resetting game. :)\n", 1, 30s);
    game->keyUp("w");
    ASSERT_TRUE(finished) << game->output();
    ASSERT_TRUE(game->waitForOutput(" (author 3.00 s)\n", 1, 10s)) << game->output();
    const std::string out = game->output();
    EXPECT_NE(out.find("Medal: "), std::string::npos) << out;

    // The hop has no author's time: the autopilot's is its own, with its medal to reach.
    game->key("Tab");
    game->key("Up");
    game->key("Return");
    ASSERT_TRUE(game->waitForOutput("Course: Hop (2 rings)\n", 2, 30s)) << game->output();
    EXPECT_NE(game->output().find("Autopilot: Hop in "), std::string::npos) << game->output();
    std::this_thread::sleep_for(1s);
    EXPECT_GT(shot("autopilot-medal-target").count(pixel::white, targetPlace), 20) << "the autopilot's medals";
    quitCleanly();
}

} // namespace
