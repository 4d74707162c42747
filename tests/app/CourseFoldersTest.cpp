/*
 * Checks how the folder for the player's courses follows from two environment values, first with
 * the values passed in directly, then through the process's own environment, which the last test
 * changes and puts back.
 */
#include "app/CourseFolders.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

namespace {

struct Environment {
    const char* xdgDataHome;
    const char* home;
    // Holds nullopt when neither value yields a folder.
    std::optional<std::filesystem::path> folder;
};

class PlayerCourseFolder : public testing::TestWithParam<Environment> {};

TEST_P(PlayerCourseFolder, FollowsTheXdgRules)
{
    EXPECT_EQ(playerCourseFolder(GetParam().xdgDataHome, GetParam().home), GetParam().folder);
}

// An absolute first value wins even without a home; a relative one such as "data" is passed over,
// giving .local/share under the home.
INSTANTIATE_TEST_SUITE_P(Table, PlayerCourseFolder,
                         testing::Values(Environment{"/data", "/home/ann", "/data/vovu5/courses"},
                                         Environment{nullptr, "/home/ann", "/home/ann/.local/share/vovu5/courses"},
                                         Environment{"", "/home/ann", "/home/ann/.local/share/vovu5/courses"},
                                         Environment{"data", "/home/ann", "/home/ann/.local/share/vovu5/courses"},
                                         Environment{"/data", nullptr, "/data/vovu5/courses"},
                                         Environment{nullptr, nullptr, std::nullopt},
                                         Environment{"", "", std::nullopt}));

// The shipped courses first, then the player's, from the process's environment.
TEST(CourseFolders, AreTheShippedFolderThenThePlayers)
{
    const char* before = std::getenv("XDG_DATA_HOME");
    // Copied before setenv, which may invalidate the pointer getenv returned.
    const std::optional<std::string> kept = before ? std::optional<std::string>{before} : std::nullopt;
    setenv("XDG_DATA_HOME", "/srv/share", 1);
    const std::vector<std::filesystem::path> folders = courseFolders();
    // Restored ahead of the check, so later tests in this process see the variable as it was,
    // unset included.
    if (kept)
        setenv("XDG_DATA_HOME", kept->c_str(), 1);
    else
        unsetenv("XDG_DATA_HOME");
    EXPECT_EQ(folders, (std::vector<std::filesystem::path>{"assets/courses", "/srv/share/vovu5/courses"}));
}

} // namespace
