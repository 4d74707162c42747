#pragma once

#include <filesystem>
#include <optional>
#include <vector>

// The folders the game reads its courses from, in order: the shipped assets/courses/, then the
// player's (when there is a home to put it in). For CourseLibrary.
std::vector<std::filesystem::path> courseFolders();

// The player's course folder as the XDG rules place it: $XDG_DATA_HOME/vovu5/courses, or, when
// that is unset, empty or relative, $HOME/.local/share/vovu5/courses. Nothing without either.
std::optional<std::filesystem::path> playerCourseFolder(const char* xdgDataHome, const char* home);
