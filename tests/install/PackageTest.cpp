#include "InstalledGame.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fcntl.h>
#include <sstream>
#include <string>
#include <sys/file.h>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;

const std::string packageName = "vovu5";
// apt and dpkg wait for each other's lock instead of failing at once.
const std::string apt = "DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=300 -y -q ";

bool packageInstalled()
{
    return runCommand("dpkg-query -W -f='${Status}' " + packageName + " 2>/dev/null").find("install ok installed") !=
        std::string::npos;
}

// The machine has one package database: test runs from other builds wait here for their turn.
class MachineLock {
public:
    MachineLock() : fd{::open("/tmp/vovu5-package-test.lock", O_CREAT | O_RDWR | O_CLOEXEC, 0600)}
    {
        if (fd >= 0)
            ::flock(fd, LOCK_EX);
    }
    ~MachineLock()
    {
        if (fd >= 0)
            ::close(fd);
    }
    MachineLock(const MachineLock&) = delete;
    MachineLock& operator=(const MachineLock&) = delete;

private:
    int fd;
};

// Removes the package when the test ends, passed or not.
struct RemoveAtEnd {
    ~RemoveAtEnd()
    {
        if (packageInstalled())
            runShell(apt + "remove " + packageName + " >/dev/null");
    }
};

std::vector<std::string> lines(const std::string& text)
{
    std::vector<std::string> result;
    std::istringstream stream{text};
    for (std::string line; std::getline(stream, line);)
        result.push_back(line);
    return result;
}

// The path of each entry of `dpkg-deb -c` ("-rw-r--r-- root/root 123 2024-01-01 00:00 ./usr/bin/vovu5").
std::vector<fs::path> packagedFiles(const std::string& listing)
{
    std::vector<fs::path> files;
    for (const std::string& line : lines(listing))
        if (const auto at = line.find(" ./"); at != std::string::npos && line.front() != 'd')
            files.emplace_back(line.substr(at + 2));
    return files;
}

// The package's files in the system, where dpkg, man and software centres look for them.
const fs::path launcher = "/usr/games/vovu5";
const fs::path manPage = "/usr/share/man/man6/vovu5.6.gz";
const fs::path metainfo = fs::path{"/usr/share/metainfo"} / (std::string{VOVU5_METAINFO_ID} + ".metainfo.xml");

// The package that cpack made from this build (the test run's set-up, DebianPackage.Build).
const fs::path deb = fs::path{VOVU5_PACKAGE_DIR} / (packageName + "_" + VOVU5_VERSION + "_amd64.deb");

// Output and exit status of a shell command, its standard error included.
struct CommandResult {
    std::string output;
    int status = -1;
};
CommandResult runChecked(const std::string& command)
{
    const std::string marker = "exit status ";
    std::string output = runCommand("{ " + command + "; } 2>&1; echo " + marker + "$?");
    const auto at = output.rfind(marker);
    if (at == std::string::npos)
        return {output, -1};
    const int status = std::stoi(output.substr(at + marker.size()));
    output.erase(at);
    return {output, status};
}

// The errors ("E: ") and warnings ("W: ") among the lines of lintian's or appstreamcli's output.
std::vector<std::string> errorsAndWarnings(const std::string& output)
{
    std::vector<std::string> found;
    for (const std::string& line : lines(output))
        if (line.starts_with("E: ") || line.starts_with("W: "))
            found.push_back(line);
    return found;
}

// What Debian's tools say of the package: lintian (every tag, pedantic and informational ones
// included, is shown) finds no error and no warning, and the AppStream metadata and the manual
// page in it are valid. Needs no root.
TEST(DebianPackage, PassesLintianAndAppStreamValidation)
{
    if (runShell("command -v dpkg-deb >/dev/null") != 0)
        GTEST_SKIP() << "needs dpkg-deb";
    ASSERT_TRUE(fs::is_regular_file(deb)) << "cpack made no package";
    TempFolder output{"package"};

    const CommandResult lintian = runChecked("lintian --pedantic --display-info " + shellQuoted(deb.string()));
    EXPECT_EQ(lintian.status, 0) << lintian.output;
    EXPECT_EQ(errorsAndWarnings(lintian.output), std::vector<std::string>{}) << lintian.output;

    const fs::path root = output.path / "root";
    ASSERT_EQ(runShell("dpkg-deb -x " + shellQuoted(deb.string()) + " " + shellQuoted(root.string())), 0);
    const CommandResult appstream = runChecked("appstreamcli validate --no-net --pedantic " +
                                               shellQuoted((root / metainfo.relative_path()).string()));
    EXPECT_EQ(appstream.status, 0) << appstream.output;
    EXPECT_EQ(errorsAndWarnings(appstream.output), std::vector<std::string>{}) << appstream.output;
    EXPECT_NE(appstream.output.find("Validation was successful"), std::string::npos) << appstream.output;

    // man's own check, as lintian runs it: groff's warnings on, the page laid out to nowhere.
    const CommandResult man = runChecked("MANWIDTH=80 man --warnings -E UTF-8 -l " +
                                         shellQuoted((root / manPage.relative_path()).string()) + " >/dev/null");
    EXPECT_EQ(man.status, 0) << man.output;
    EXPECT_EQ(man.output, "");
}

// The Debian package as CI builds it: made by cpack from this build, listed, installed with apt
// on this machine, found by man and by the AppStream catalogue, played from /tmp by a player with
// a fresh home, and removed without a trace but the player's settings. Needs root and apt; a
// vovu5 package already installed is replaced.
TEST(DebianPackage, BuildsInstallsPlaysAndRemovesCleanly)
{
    if (::geteuid() != 0 || runShell("command -v apt-get dpkg-deb >/dev/null") != 0)
        GTEST_SKIP() << "needs root, apt-get and dpkg-deb";
    ASSERT_TRUE(fs::is_regular_file(deb)) << "cpack made no package";
    MachineLock lock;

    const std::string listing = runCommand("dpkg-deb -c " + shellQuoted(deb.string()));
    const std::vector<fs::path> files = packagedFiles(listing);
    for (const fs::path& file :
         {launcher, fs::path{"/usr/libexec/vovu5/vovu5"}, fs::path{"/usr/share/vovu5/assets/settings/settings.ini"},
          fs::path{"/usr/share/vovu5/assets/textures/skydome.jpg"}, fs::path{"/usr/share/applications/vovu5.desktop"},
          fs::path{"/usr/share/icons/hicolor/48x48/apps/vovu5.png"}, manPage, metainfo,
          fs::path{"/usr/share/doc/vovu5/copyright"}, fs::path{"/usr/share/doc/vovu5/changelog.gz"}})
        EXPECT_NE(std::find(files.begin(), files.end(), file), files.end()) << file << "\n" << listing;
    EXPECT_EQ(std::find(files.begin(), files.end(), fs::path{"/usr/bin/vovu5"}), files.end())
        << "a game's launcher belongs in /usr/games only\n"
        << listing;
    // Computed from the libraries the game links, not typed by hand.
    const std::string depends = runCommand("dpkg-deb -f " + shellQuoted(deb.string()) + " Depends");
    for (const char* library :
         {"libc6", "libglfw3", "libglew", "libassimp", "libfreeimage3", "libfreetype6", "libbullet", "libinireader"})
        EXPECT_NE(depends.find(library), std::string::npos) << library << " in " << depends;

    RemoveAtEnd removeAtEnd;
    if (packageInstalled()) {
        ASSERT_EQ(runShell(apt + "remove " + packageName + " >/dev/null"), 0);
    }
    ASSERT_EQ(runShell(apt + "install " + shellQuoted(deb.string()) + " >/dev/null"), 0);
    ASSERT_TRUE(packageInstalled());
    for (const fs::path& file : files)
        EXPECT_TRUE(fs::exists(fs::symlink_status(file))) << file;
    EXPECT_EQ(runCommand("man -w vovu5"), manPage.string() + "\n") << "man finds the page in section 6";
    const std::string catalogue = runCommand("appstreamcli get " + std::string{VOVU5_METAINFO_ID});
    EXPECT_NE(catalogue.find("Identifier: " + std::string{VOVU5_METAINFO_ID} + " [desktop-application]"),
              std::string::npos)
        << catalogue;

    TempFolder home{"home"};
    const Session session = playOnce(
        launcher, "/tmp",
        {{"HOME", home.path.string()}, {"XDG_CONFIG_HOME", ""}, {"XDG_CACHE_HOME", ""}, {"XDG_RUNTIME_DIR", ""}},
        fs::path{VOVU5_BINARY_DIR} / "package-first-frame.png");
    EXPECT_EQ(session.windowTitle, "Vovu5");
    EXPECT_LT(session.firstFrame.share(pixel::black), 0.02) << "the sky should fill the first frames";
    EXPECT_EQ(session.exit.status, 0) << session.output << session.errorOutput;
    EXPECT_NE(session.output.find("FreeImage "), std::string::npos) << session.output;
    expectEveryShippedCourse(session.output);
    EXPECT_EQ(session.errorOutput, "");

    ASSERT_EQ(runShell(apt + "remove " + packageName + " >/dev/null"), 0);
    EXPECT_FALSE(packageInstalled());
    EXPECT_EQ(runCommand("dpkg-query -W -f='${Status}' " + packageName + " 2>/dev/null").find("config-files"),
              std::string::npos)
        << "nothing of the package is left for a purge";
    for (const fs::path& file : files)
        EXPECT_FALSE(fs::exists(fs::symlink_status(file))) << file << " left behind";
    for (const char* folder : {"/usr/share/vovu5", "/usr/libexec/vovu5", "/usr/share/doc/vovu5"})
        EXPECT_FALSE(fs::exists(folder)) << folder << " left behind";
    EXPECT_NE(runShell("man -w vovu5 >/dev/null 2>&1"), 0) << "the manual page went with the package";
    EXPECT_NE(runShell("appstreamcli get " + std::string{VOVU5_METAINFO_ID} + " >/dev/null 2>&1"), 0)
        << "the software catalogue no longer lists the game";
    EXPECT_TRUE(fs::is_regular_file(home.path / ".config" / "vovu5" / "settings.ini"))
        << "the player's own settings stay";
}

} // namespace
