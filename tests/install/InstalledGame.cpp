/*
 * Runs an installed game for the tests and gathers what they check. playOnce takes one session
 * from start to exit and returns its results as plain values, which stay usable after the process
 * is gone. The other helpers give a test its own folder, run shell commands with quoted arguments,
 * and compare the courses in the game's output with the source tree.
 */
#include "InstalledGame.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

using namespace std::chrono_literals;

TempFolder::TempFolder(const std::string& name)
{
    // The process id keeps test programs running side by side apart, and the counter keeps folders
    // of the same name apart within one.
    static int counter = 0;
    path = std::filesystem::temp_directory_path() /
        ("vovu5-install-" + std::to_string(::getpid()) + "-" + std::to_string(counter++) + " " + name);
    std::filesystem::create_directories(path);
}

TempFolder::~TempFolder()
{
    // A destructor must not throw, so a folder that cannot be removed is left behind silently.
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
}

std::string shellQuoted(const std::string& text)
{
    // Nothing can be escaped inside single quotes, so each quote in the text closes them, adds an
    // escaped one and opens them again: it's becomes 'it'\''s'.
    std::string quoted = "'";
    for (const char c : text)
        quoted += c == '\'' ? std::string{"'\\''"} : std::string{c};
    return quoted + "'";
}

int runShell(const std::string& command)
{
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

Session playOnce(const std::filesystem::path& launcher, const std::filesystem::path& workDir,
                 const std::map<std::string, std::string>& environment, const std::filesystem::path& screenshot)
{
    Session session;
    GameProcess game{workDir, environment, launcher};
    // Without a window the title stays empty, but the game is still ended and its output
    // collected, so the caller can show why.
    if (const auto window = game.waitForWindow(60s)) {
        session.windowTitle = game.windowName(*window);
        game.focus(*window);
        game.waitForFirstFrame(*window, 60s);
        session.firstFrame = takeScreenshot(screenshot, *window);
    }
    session.exit = game.quit(30s);
    session.output = game.output();
    session.errorOutput = game.errorOutput();
    return session;
}

void expectEveryShippedCourse(const std::string& output)
{
    std::vector<std::string> ids;
    for (const auto& entry :
         std::filesystem::directory_iterator{std::filesystem::path{VOVU5_SOURCE_DIR} / "assets" / "courses"})
        if (entry.path().extension() == ".toml" && entry.path().stem() != "standard")
            ids.push_back(entry.path().stem().string());
    // Directory iteration has no fixed order, while the expected line lists the ids sorted after
    // "standard".
    std::sort(ids.begin(), ids.end());
    std::string line = "Courses: standard";
    for (const std::string& id : ids)
        line += ", " + id;
    EXPECT_NE(output.find(line + "\n"), std::string::npos) << "no line \"" << line << "\" in:\n" << output;
    EXPECT_EQ(output.find("has no author ghost"), std::string::npos) << output;
}
