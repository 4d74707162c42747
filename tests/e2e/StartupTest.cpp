/*
 * Starts the game as a process of its own, once for each state its settings file can be in, and
 * judges it from outside: by its window, its two output streams and its exit. A StartCase
 * describes one start, folderFor() builds the folder for it, and GameProcess runs the game there.
 * The parameterized test then waits for the window, compares size and title, ends the game and
 * reads what it printed. Three plain tests at the end cover the first picture without settings, a
 * folder without assets and a machine without a display.
 */
#include "GameFolder.h"
#include "GameProcess.h"
#include "Screenshot.h"

#include <gtest/gtest.h>

#include <memory>
#include <sys/stat.h>

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// What stands at the settings path when the game starts. Shipped differs in the working directory
// instead: the game runs in the source tree and reads the settings found there.
enum class SettingsFile {
    Shipped,
    Missing,
    Text,
    Directory,
    Fifo,
    NoAssetsAtAll
};

// The tables below fill this by position, so a new field belongs at the end, with a default. The
// text matters for SettingsFile::Text; folderFor() removes or ignores it for the other kinds.
struct StartCase {
    const char* name;
    SettingsFile file;
    std::string text;
    // Left empty, it asks for the opposite: stdout must not contain "ERROR".
    std::string expectedLine; // printed to stdout; "$PATH" stands for the settings file's absolute path
    // With 0 here the height is not read either; both then come from screenSize().
    int width = 800;          // 0: the whole screen (fullscreen)
    int height = 800;
    std::string title = "Vovu5";
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// StartCase. Failures then show the case's name instead of a dump of its bytes.
void PrintTo(const StartCase& startCase, std::ostream* out)
{
    *out << startCase.name;
}

// A folder to start the game in, with the settings file of the case.
std::unique_ptr<GameFolder> folderFor(const StartCase& startCase)
{
    if (startCase.file == SettingsFile::NoAssetsAtAll)
        return std::make_unique<GameFolder>();
    auto folder = std::make_unique<GameFolder>(startCase.text);
    const fs::path settings = folder->settingsPath();
    // The name must be free before something else can take it: mkfifo() fails on an existing path,
    // and a directory cannot replace a regular file. Shipped and Missing stop here, with nothing
    // at the path.
    if (startCase.file != SettingsFile::Text)
        fs::remove(settings);
    if (startCase.file == SettingsFile::Directory)
        fs::create_directory(settings);
    else if (startCase.file == SettingsFile::Fifo)
        ::mkfifo(settings.c_str(), 0600);
    return folder;
}

// Replaces the first "$PATH" (5 characters) and returns other text unchanged. With "/a/b", "load
// '$PATH'." becomes "load '/a/b'."
std::string replacePath(std::string text, const std::string& path)
{
    if (const auto at = text.find("$PATH"); at != std::string::npos)
        text.replace(at, 5, path);
    return text;
}

std::pair<int, int> screenSize()
{
    // Output such as "1920 1080" gives {1920, 1080}. If nothing can be parsed the zeros remain,
    // and the size comparison fails rather than reading unset values.
    std::pair<int, int> size{0, 0};
    std::sscanf(runCommand("xdotool getdisplaygeometry").c_str(), "%d %d", &size.first, &size.second);
    return size;
}

class GameStart : public testing::TestWithParam<StartCase> {};

// Every case opens the window the settings ask for (or the defaults), says what it replaced,
// and ends with status 0 when the player presses Escape: never a crash or a hang.
TEST_P(GameStart, OpensTheConfiguredWindowAndQuitsCleanly)
{
    const StartCase& startCase = GetParam();
    // Declared before the game, so it is destroyed after it: the folder object outlasts the
    // process object that uses its path.
    const auto folder = folderFor(startCase);
    const fs::path workDir = startCase.file == SettingsFile::Shipped ? fs::path{VOVU5_SOURCE_DIR} : folder->path;
    GameProcess game{workDir};

    // Opening a FIFO for reading normally blocks until a writer comes, so a game stuck on one
    // shows up here as a missing window after 60 seconds. The assertion must stop the test,
    // because the window is dereferenced from here on.
    const auto window = game.waitForWindow(60s);
    ASSERT_TRUE(window) << "no window; stdout:\n" << game.output() << "\nstderr:\n" << game.errorOutput();
    std::pair<int, int> expectedSize{startCase.width, startCase.height};
    if (startCase.width == 0)
        expectedSize = screenSize();
    EXPECT_EQ(game.windowSize(*window), expectedSize);
    EXPECT_EQ(game.windowName(*window), startCase.title);

    game.focus(*window);
    const GameProcess::Exit exit = game.quit(30s);
    EXPECT_TRUE(exit.exited) << "signal " << exit.signal << " or no exit";
    EXPECT_EQ(exit.status, 0) << game.output() << game.errorOutput();

    // Read again after the exit, so that lines printed during shutdown count too.
    const std::string out = game.output();
    EXPECT_NE(out.find("FreeImage "), std::string::npos);
    // canonical() resolves symbolic links, so a folder reached through a link is compared by its
    // real path. The closing quote and line end keep a longer path from matching.
    EXPECT_NE(out.find("Current working dir: \"" + fs::canonical(workDir).string() + "\"\n"), std::string::npos) << out;
    if (!startCase.expectedLine.empty())
        EXPECT_NE(out.find(replacePath(startCase.expectedLine, folder->settingsPath().string()) + "\n"),
                  std::string::npos)
            << out;
    else
        EXPECT_EQ(out.find("ERROR"), std::string::npos) << out;
    // Replaced settings are reported on stdout, so even the refused values must leave stderr
    // empty.
    EXPECT_EQ(game.errorOutput(), "");
}

const std::string missing = "ERROR: Failed to load '$PATH'. Using default values instead.";
// With "title = " before it the line has 308 characters, 109 more than the reader takes.
const std::string longTitle(300, 'x');
// The settings reader takes lines of up to 199 characters: "title = " and the first 191 of them.
const std::string cutTitle(191, 'x');

// GoogleTest accepts letters, digits and underscores here, and the names must be unique within one
// instantiation.
std::string caseName(const testing::TestParamInfo<StartCase>& caseInfo)
{
    return caseInfo.param.name;
}

// Where the settings come from.
INSTANTIATE_TEST_SUITE_P(Files, GameStart,
                         testing::Values(StartCase{"ShippedSettingsFromTheRepository", SettingsFile::Shipped, "", ""},
                                         StartCase{"MissingFile", SettingsFile::Missing, "", missing},
                                         StartCase{"PathIsADirectory", SettingsFile::Directory, "", missing},
                                         StartCase{"PathIsAFifo", SettingsFile::Fifo, "", missing}),
                         caseName);

// Settings that change how the window is made.
INSTANTIATE_TEST_SUITE_P(Window, GameStart,
                         testing::Values(StartCase{"FullscreenYes", SettingsFile::Text, "[window]\nfullscreen = Yes\n",
                                                   "", 0, 0},
                                         StartCase{"LongTitle", SettingsFile::Text,
                                                   "[window]\ntitle = " + longTitle + "\n", "", 800, 800, cutTitle}),
                         caseName);

// Values read, refused or replaced, as the settings' unit tests and fuzzing read them too: the
// sanitized pass leaves these to them.
INSTANTIATE_TEST_SUITE_P(
    Values, GameStart,
    testing::Values(StartCase{"MalformedLines", SettingsFile::Text, "[window\nwidth 1024\n=\n[camera]\nfov=", ""},
                    StartCase{"HexRefreshRate", SettingsFile::Text, "[window]\nrefresh_rate = 0x3C\n", ""},
                    StartCase{"WidthWithUnit", SettingsFile::Text, "[Window]\nWidth = 1024px\n", "", 1024, 800},
                    StartCase{"FullscreenMaybe", SettingsFile::Text, "[window]\nfullscreen = maybe\n", ""},
                    StartCase{"EmptyTitle", SettingsFile::Text, "[window]\ntitle =\n", "", 800, 800, ""},
                    StartCase{"RefreshRateZero", SettingsFile::Text, "[window]\nrefresh_rate = 0\n",
                              "Setting window.refresh_rate = 0 is not a rate above 0; using 60 instead."},
                    StartCase{"RefreshRateNegative", SettingsFile::Text, "[window]\nrefresh_rate = -5\n",
                              "Setting window.refresh_rate = -5 is not a rate above 0; using 60 instead."},
                    StartCase{"WidthNegative", SettingsFile::Text, "[window]\nwidth = -5\n",
                              "Setting window.width = -5 is not between 1 and 16384; using 800 instead."},
                    StartCase{"WidthZero", SettingsFile::Text, "[window]\nwidth = 0\n",
                              "Setting window.width = 0 is not between 1 and 16384; using 800 instead."},
                    StartCase{"WidthHuge", SettingsFile::Text, "[window]\nwidth = 100000\n",
                              "Setting window.width = 100000 is not between 1 and 16384; using 800 instead."},
                    StartCase{"FovNan", SettingsFile::Text, "[camera]\nfov = nan\n",
                              "Setting camera.fov = nan is not between 0 and 180 degrees; using 60 instead."},
                    StartCase{"VolumeLoud", SettingsFile::Text, "[audio]\nvolume = loud\n",
                              "Setting audio.volume = loud is not a volume from 0 to 1; using 0.8 instead."}),
    caseName);

// Without a settings file the built-in far plane still reaches the sky dome and the course.
TEST(GameStartWithoutSettings, TheSkyFillsTheBackground)
{
    const auto folder = folderFor(StartCase{"MissingFile", SettingsFile::Missing, "", ""});
    GameProcess game{folder->path};
    const auto window = game.waitForWindow(60s);
    ASSERT_TRUE(window) << game.output() << game.errorOutput();
    game.focus(*window);
    // The screenshot has to wait for this: a window that has not drawn yet says nothing about the
    // sky.
    EXPECT_TRUE(game.waitForFirstFrame(*window, 60s));
    const Screenshot shot = takeScreenshot(fs::path{VOVU5_BINARY_DIR} / "e2e-no-settings.png", *window);
    // In a picture of 800 x 800 this allows fewer than 12,800 black pixels.
    EXPECT_LT(shot.share(pixel::black), 0.02) << "no large black area";
    EXPECT_EQ(game.quit(30s).status, 0);
}

// Ends through the close button and wait() instead of quit(), so the window needs no focus first.
TEST(GameStartWithoutAssets, OpensTheDefaultWindowAndClosesWithTheCloseButton)
{
    const StartCase startCase{"NoAssets", SettingsFile::NoAssetsAtAll, "", missing};
    const auto folder = folderFor(startCase);
    GameProcess game{folder->path};
    const auto window = game.waitForWindow(60s);
    ASSERT_TRUE(window) << game.output() << game.errorOutput();
    EXPECT_EQ(game.windowSize(*window), std::make_pair(800, 800));
    EXPECT_EQ(game.windowName(*window), "Vovu5");

    game.closeWindow(*window);
    const GameProcess::Exit exit = game.wait(20s);
    EXPECT_TRUE(exit.exited);
    EXPECT_EQ(exit.status, 0);
    EXPECT_NE(game.output().find(replacePath(missing, folder->settingsPath().string())), std::string::npos);
}

// Both variables are emptied, so neither X11 nor Wayland offers a display. An exit status keeps
// the low 8 bits, so 255 is also what -1 becomes. Stderr is compared whole: an extra line, or
// other wording from GLFW, fails the test.
TEST(GameStartWithoutDisplay, EndsWithTheFatalMessageAndStatus255)
{
    GameProcess game{VOVU5_SOURCE_DIR, {{"DISPLAY", ""}, {"WAYLAND_DISPLAY", ""}}};
    const GameProcess::Exit exit = game.wait(20s);
    EXPECT_TRUE(exit.exited);
    EXPECT_EQ(exit.status, 255);
    EXPECT_EQ(game.errorOutput(), "GLFW initialization failed. X11: The DISPLAY environment variable is missing.\n");
}

} // namespace
