#include "InstalledGame.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fcntl.h>
#include <sstream>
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

// The Debian package as CI builds it: made by cpack from this build, listed, installed with apt
// on this machine, played from /tmp by a player with a fresh home, and removed without a trace
// but the player's settings. Needs root and apt; a vovu5 package already installed is replaced.
TEST(DebianPackage, BuildsInstallsPlaysAndRemovesCleanly)
{
    if (::geteuid() != 0 || runShell("command -v apt-get dpkg-deb cpack >/dev/null") != 0)
        GTEST_SKIP() << "needs root, apt-get, dpkg-deb and cpack";
    MachineLock lock;
    TempFolder output{"package"};
    ASSERT_EQ(runShell("cd " + shellQuoted(VOVU5_BINARY_DIR) + " && cpack -G DEB -B " +
                       shellQuoted(output.path.string()) + " >/dev/null"),
              0);
    const fs::path deb = output.path / (packageName + "_" + VOVU5_VERSION + "_amd64.deb");
    ASSERT_TRUE(fs::is_regular_file(deb)) << deb;

    const std::string listing = runCommand("dpkg-deb -c " + shellQuoted(deb.string()));
    const std::vector<fs::path> files = packagedFiles(listing);
    for (const char* file :
         {"/usr/bin/vovu5", "/usr/libexec/vovu5/vovu5", "/usr/share/vovu5/assets/settings/settings.ini",
          "/usr/share/vovu5/assets/textures/skydome.jpg", "/usr/share/applications/vovu5.desktop",
          "/usr/share/icons/hicolor/48x48/apps/vovu5.png"})
        EXPECT_NE(std::find(files.begin(), files.end(), fs::path{file}), files.end()) << file << "\n" << listing;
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

    TempFolder home{"home"};
    const Session session = playOnce(
        "/usr/bin/vovu5", "/tmp",
        {{"HOME", home.path.string()}, {"XDG_CONFIG_HOME", ""}, {"XDG_CACHE_HOME", ""}, {"XDG_RUNTIME_DIR", ""}},
        fs::path{VOVU5_BINARY_DIR} / "package-first-frame.png");
    EXPECT_EQ(session.windowTitle, "Vovu5");
    EXPECT_LT(blackShare(session.firstFrame), 0.02) << "the sky should fill the first frames";
    EXPECT_EQ(session.exit.status, 0) << session.output << session.errorOutput;
    EXPECT_NE(session.output.find("FreeImage "), std::string::npos) << session.output;
    EXPECT_EQ(session.errorOutput, "");

    ASSERT_EQ(runShell(apt + "remove " + packageName + " >/dev/null"), 0);
    EXPECT_FALSE(packageInstalled());
    EXPECT_EQ(runCommand("dpkg-query -W -f='${Status}' " + packageName + " 2>/dev/null").find("config-files"),
              std::string::npos)
        << "nothing of the package is left for a purge";
    for (const fs::path& file : files)
        EXPECT_FALSE(fs::exists(fs::symlink_status(file))) << file << " left behind";
    for (const char* folder : {"/usr/share/vovu5", "/usr/libexec/vovu5"})
        EXPECT_FALSE(fs::exists(folder)) << folder << " left behind";
    EXPECT_TRUE(fs::is_regular_file(home.path / ".config" / "vovu5" / "settings.ini"))
        << "the player's own settings stay";
}

} // namespace
