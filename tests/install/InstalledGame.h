#pragma once

#include <filesystem>
#include <map>
#include <string>

#include "GameProcess.h"
#include "Screenshot.h"

// A folder of its own under the temporary folder, with a space in its name so that every path
// the launcher handles has one; removed with everything in it.
class TempFolder {
public:
    explicit TempFolder(const std::string& name);
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    std::filesystem::path path;
};

// The text quoted for sh: safe whatever it holds.
std::string shellQuoted(const std::string& text);
// Exit status of a shell command (-1 when it did not exit), its output shown on failure by ctest.
int runShell(const std::string& command);

// One session with an installed game: started through `launcher` in `workDir`, its first frames
// saved as `screenshot`, ended with Escape.
struct Session {
    std::string windowTitle; // empty: no window opened
    Screenshot firstFrame;
    GameProcess::Exit exit;
    std::string output;
    std::string errorOutput;
};
Session playOnce(const std::filesystem::path& launcher, const std::filesystem::path& workDir,
                 const std::map<std::string, std::string>& environment, const std::filesystem::path& screenshot);

// The game's console says it read every course shipped in the source tree, each with its author's
// ghost: "Courses: standard, ..." and no "has no author ghost".
void expectEveryShippedCourse(const std::string& output);
