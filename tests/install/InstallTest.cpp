/*
 * Tests the game as it stands in an install prefix: which files are there, and what the launcher
 * does with them for different home and session folders. The fixture holds the prefix, from which
 * the tests take the launcher to start and the installed data to compare with. Sessions run as
 * separate processes in temporary folders, and the checks read their window, exit status, output
 * and error output, and the files they leave. The prefix must be filled before any of this runs.
 */
#include "InstalledGame.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

std::string fileText(const fs::path& path)
{
    // A file that cannot be opened gives an empty string, the same as an empty file.
    std::ifstream file{path};
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

std::string workingDirLine(const fs::path& dir)
{
    // The closing quote and the newline are part of the match, so a longer path that merely begins
    // with dir does not pass.
    return "Current working dir: \"" + dir.string() + "\"\n";
}

// This build as `cmake --install` puts it into a prefix, once for the test run (the set-up
// InstallPrefix.Install); the prefix has a space in its name, as every path the launcher handles.
class InstalledPrefix : public testing::Test {
protected:
    // A fatal failure in SetUp makes GoogleTest skip the test body, so a missing install gives
    // this one message instead of a row of failures that follow from it.
    void SetUp() override { ASSERT_TRUE(fs::is_regular_file(launcher())) << "nothing installed into " << prefix; }

    static fs::path launcher() { return prefix / "bin" / "vovu5"; }
    static fs::path data() { return prefix / "share" / "vovu5"; }

    static inline const fs::path prefix{VOVU5_INSTALL_PREFIX};
};

TEST_F(InstalledPrefix, PutsEveryPieceWhereTheDesktopLooksForIt)
{
    for (const char* file : {"bin/vovu5", "libexec/vovu5/vovu5"})
        EXPECT_EQ(fs::status(prefix / file).permissions() & fs::perms::owner_exec, fs::perms::owner_exec) << file;
    for (const char* file : {"share/vovu5/assets/settings/settings.ini", "share/vovu5/assets/shaders/texShader.vert",
                             "share/vovu5/assets/models/pelorin_v2.obj", "share/vovu5/assets/textures/skydome.jpg",
                             "share/vovu5/assets/fonts/Montserrat-Regular.ttf", "share/applications/vovu5.desktop"})
        EXPECT_TRUE(fs::is_regular_file(prefix / file)) << file;
    for (const char* size : {"16x16", "32x32", "48x48", "64x64", "128x128", "256x256"})
        EXPECT_TRUE(fs::is_regular_file(prefix / "share/icons/hicolor" / size / "apps/vovu5.png")) << size;
    EXPECT_FALSE(fs::exists(data() / "assets" / "icons")) << "the game does not read its icons";
    // VOVU5_METAINFO_ID has to be a string literal, since the compiler joins it with the literals
    // on either side.
    for (const std::string file : {"share/man/man6/vovu5.6.gz", "share/metainfo/" VOVU5_METAINFO_ID ".metainfo.xml",
                                   "share/doc/vovu5/copyright", "share/doc/vovu5/changelog.gz"})
        EXPECT_TRUE(fs::is_regular_file(prefix / file)) << file;
    EXPECT_FALSE(fs::exists(prefix / "games")) << "the launcher goes to games/ in the Debian package only";
    EXPECT_FALSE(fs::exists(data() / "assets" / "fonts" / "LICENSE-DejaVuSans.txt"))
        << "the font's licence is in the copyright file";
}

// A player with a fresh home: the launcher, started from an unrelated folder, runs the game with
// a copy of the shipped settings in ~/.config; the player edits it and the next start takes it.
TEST_F(InstalledPrefix, LauncherRunsTheGameFromAnyFolderWithThePlayersOwnSettings)
{
    TempFolder home{"home"};
    TempFolder elsewhere{"elsewhere"};
    // With the XDG variables empty, the launcher has only HOME to go by: the run folder is
    // expected in .cache and the settings in .config below it.
    const std::map<std::string, std::string> environment{
        {"HOME", home.path.string()}, {"XDG_CONFIG_HOME", ""}, {"XDG_CACHE_HOME", ""}, {"XDG_RUNTIME_DIR", ""}};

    const Session first =
        playOnce(launcher(), elsewhere.path, environment, fs::path{VOVU5_BINARY_DIR} / "install-first-frame.png");
    EXPECT_EQ(first.windowTitle, "Vovu5");
    EXPECT_EQ(first.firstFrame.width, 800);
    EXPECT_LT(first.firstFrame.share(pixel::black), 0.02) << "the sky should fill the first frames";
    EXPECT_TRUE(first.exit.exited);
    EXPECT_EQ(first.exit.status, 0) << first.output << first.errorOutput;
    EXPECT_NE(first.output.find("FreeImage "), std::string::npos) << first.output;
    EXPECT_NE(first.output.find(workingDirLine(home.path / ".cache" / "vovu5" / "run")), std::string::npos)
        << first.output;
    EXPECT_EQ(first.output.find("ERROR"), std::string::npos) << first.output;
    expectEveryShippedCourse(first.output);
    EXPECT_EQ(first.errorOutput, "");
    EXPECT_TRUE(fs::is_empty(elsewhere.path)) << "the launcher leaves the player's folder alone";

    const fs::path settings = home.path / ".config" / "vovu5" / "settings.ini";
    std::string text = fileText(settings);
    ASSERT_EQ(text, fileText(data() / "assets" / "settings" / "settings.ini")) << "a copy of the shipped settings";
    // 13 is the length of "title = Vovu5". The line has to be in the settings: otherwise find
    // gives npos and replace throws std::out_of_range.
    text.replace(text.find("title = Vovu5"), 13, "title = Vovu5 (my own)");
    // The temporary stream is flushed and closed at the end of this statement, so the second start
    // reads the whole edit.
    std::ofstream{settings} << text;

    const Session second =
        playOnce(launcher(), elsewhere.path, environment, fs::path{VOVU5_BINARY_DIR} / "install-edited.png");
    EXPECT_EQ(second.windowTitle, "Vovu5 (my own)");
    EXPECT_EQ(second.exit.status, 0) << second.output << second.errorOutput;
    EXPECT_EQ(fileText(settings), text) << "the player's edit is kept";
}

// Where the launcher runs the game, for the folders a session may or may not have. Without a
// usable home it says so on one line and runs with the installed settings.
struct FolderCase {
    // Also names the temporary folder and the test instance, so it must be unique in the suite and
    // hold only letters, digits and underscores.
    const char* name;
    std::map<std::string, std::string> environment; // "$TMP" stands for a fresh temporary folder
    std::string workingDir;                         // relative to $TMP, or "$DATA" for the installed data
    std::string settingsFile;                       // the player's copy, relative to $TMP; "" for none
    // True when the noHome line must be the whole error output; otherwise that output must be
    // empty.
    bool warns = false;
};

// GoogleTest finds this overload by argument-dependent lookup when it prints a parameter; without
// it a failing case would be shown as raw bytes.
void PrintTo(const FolderCase& folderCase, std::ostream* out)
{
    *out << folderCase.name;
}

// Replaces the first "$TMP" only: with tmp as /tmp/x, "$TMP/my cache" becomes "/tmp/x/my cache".
// Text without it comes back unchanged, which keeps "my config" relative and "" empty.
std::string expand(std::string text, const fs::path& tmp)
{
    if (const auto at = text.find("$TMP"); at != std::string::npos)
        text.replace(at, 4, tmp.string());
    return text;
}

// The test fills in %s itself, with the value of HOME or with "unset".
const std::string noHome =
    "vovu5: no writable home folder for your settings (HOME=%s); playing with the installed settings\n";

class LauncherFolders : public InstalledPrefix, public testing::WithParamInterface<FolderCase> {};

TEST_P(LauncherFolders, RunsTheGameInThePlayersRunFolderOrFromTheInstalledData)
{
    const FolderCase& folderCase = GetParam();
    TempFolder tmp{folderCase.name};
    // The cases refer to these two folders and the file by name. "missing", "my config" and "my
    // cache" are not made here: the first must stay absent, and the other two have to appear
    // during the session.
    fs::create_directories(tmp.path / "home");
    fs::create_directories(tmp.path / "session runtime");
    std::ofstream{tmp.path / "a file"} << "not a folder\n";
    std::map<std::string, std::string> environment{
        {"XDG_CONFIG_HOME", ""}, {"XDG_CACHE_HOME", ""}, {"XDG_RUNTIME_DIR", ""}};
    // Assigning through [] lets a case replace one of the empty defaults; insert would keep the
    // empty value.
    for (const auto& [name, value] : folderCase.environment)
        environment[name] = expand(value, tmp.path);

    // The launcher starts in tmp, where a folder "home" exists. HomeRelative therefore fails for
    // being relative, not for naming a folder that is absent.
    GameProcess game{tmp.path, environment, launcher()};
    const auto window = game.waitForWindow(60s);
    ASSERT_TRUE(window) << game.output() << game.errorOutput();
    EXPECT_EQ(game.windowName(*window), "Vovu5");
    game.focus(*window);
    const GameProcess::Exit exit = game.quit(30s);
    EXPECT_EQ(exit.status, 0) << game.output() << game.errorOutput();

    // A working directory read back from the system has its symbolic links resolved, so the
    // installed path is resolved too before the two are compared.
    const fs::path workingDir =
        folderCase.workingDir == "$DATA" ? fs::canonical(data()) : tmp.path / folderCase.workingDir;
    EXPECT_NE(game.output().find(workingDirLine(workingDir)), std::string::npos) << game.output();
    EXPECT_EQ(game.output().find("ERROR"), std::string::npos) << game.output();
    expectEveryShippedCourse(game.output());
    if (folderCase.warns) {
        // An absent HOME and an empty one both read "unset"; any other value appears as given, so
        // HomeRelative expects "(HOME=home)".
        const auto home = environment.find("HOME");
        std::string line = noHome;
        line.replace(line.find("%s"), 2, home == environment.end() || home->second.empty() ? "unset" : home->second);
        EXPECT_EQ(game.errorOutput(), line);
    } else {
        EXPECT_EQ(game.errorOutput(), "");
    }
    if (!folderCase.settingsFile.empty()) {
        EXPECT_TRUE(fs::is_regular_file(tmp.path / folderCase.settingsFile));
    }
    EXPECT_FALSE(fs::exists(tmp.path / "missing")) << "a missing home is never created";
}

// The run folder is expected below XDG_RUNTIME_DIR or XDG_CACHE_HOME, or with neither usable in
// .cache below HOME; the settings go below XDG_CONFIG_HOME, or else in .config below HOME.
// Relative values count as not set, and "-rf" could also pass for an option if a command received
// it as an argument. XdgFoldersWithoutHome expects no warning, because its two XDG folders already
// give a place for both.
INSTANTIATE_TEST_SUITE_P(
    Sessions, LauncherFolders,
    testing::Values(
        FolderCase{"RuntimeFolder",
                   {{"HOME", "$TMP/home"}, {"XDG_RUNTIME_DIR", "$TMP/session runtime"}},
                   "session runtime/vovu5",
                   "home/.config/vovu5/settings.ini"},
        FolderCase{"XdgFolders",
                   {{"HOME", "$TMP/home"}, {"XDG_CONFIG_HOME", "$TMP/my config"}, {"XDG_CACHE_HOME", "$TMP/my cache"}},
                   "my cache/vovu5/run",
                   "my config/vovu5/settings.ini"},
        FolderCase{"RelativeXdgFoldersAreIgnored",
                   {{"HOME", "$TMP/home"}, {"XDG_CONFIG_HOME", "my config"}, {"XDG_CACHE_HOME", "-rf"}},
                   "home/.cache/vovu5/run",
                   "home/.config/vovu5/settings.ini"},
        FolderCase{"XdgFoldersWithoutHome",
                   {{"HOME", ""}, {"XDG_CONFIG_HOME", "$TMP/my config"}, {"XDG_RUNTIME_DIR", "$TMP/session runtime"}},
                   "session runtime/vovu5",
                   "my config/vovu5/settings.ini"},
        FolderCase{"HomeUnset", {{"HOME", ""}}, "$DATA", "", true},
        FolderCase{"HomeMissing", {{"HOME", "$TMP/missing"}}, "$DATA", "", true},
        FolderCase{"HomeIsAFile", {{"HOME", "$TMP/a file"}}, "$DATA", "", true},
        FolderCase{"HomeRelative", {{"HOME", "home"}}, "$DATA", "", true}),
    [](const testing::TestParamInfo<FolderCase>& caseInfo) { return std::string{caseInfo.param.name}; });

TEST_F(InstalledPrefix, LauncherEndsWithTheGamesExitStatus)
{
    TempFolder home{"home"};
    // With both display variables empty GLFW finds no display to open, so the game ends by itself
    // and the test waits for that instead of quitting it.
    GameProcess game{home.path, {{"HOME", home.path.string()}, {"DISPLAY", ""}, {"WAYLAND_DISPLAY", ""}}, launcher()};
    const GameProcess::Exit exit = game.wait(20s);
    EXPECT_TRUE(exit.exited);
    // The launcher has to hand on the game's status unchanged; a 0 here would hide the failure
    // from whatever started it.
    EXPECT_EQ(exit.status, 255);
    // The part from "X11:" on is GLFW's own wording, so a different GLFW release may need a
    // different text here.
    EXPECT_EQ(game.errorOutput(), "GLFW initialization failed. X11: The DISPLAY environment variable is missing.\n");
}

} // namespace
