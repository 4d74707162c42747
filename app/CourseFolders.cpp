/*
 * Builds the list of course folders from a fixed relative path and, when the environment gives an
 * absolute base, one for the player.
 */
#include "app/CourseFolders.h"

#include <cstdlib>
#include <string_view>

namespace {

// An absolute path from the environment; the XDG rules ignore a relative one.
bool isAbsolute(const char* path)
{
    // The null test comes first because getenv returns null for an unset variable, and a
    // string_view must not be built from null.
    return path != nullptr && std::string_view{path}.starts_with('/');
}

} // namespace

std::optional<std::filesystem::path> playerCourseFolder(const char* xdgDataHome, const char* home)
{
    if (isAbsolute(xdgDataHome))
        return std::filesystem::path{xdgDataHome} / "vovu5" / "courses";
    if (isAbsolute(home))
        return std::filesystem::path{home} / ".local" / "share" / "vovu5" / "courses";
    return std::nullopt;
}

std::vector<std::filesystem::path> courseFolders()
{
    std::vector<std::filesystem::path> folders{"assets/courses"};
    if (const auto player = playerCourseFolder(std::getenv("XDG_DATA_HOME"), std::getenv("HOME")))
        folders.push_back(*player);
    return folders;
}
