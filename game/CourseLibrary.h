#pragma once

#include "game/Course.h"

#include <filesystem>
#include <iosfwd>
#include <string_view>
#include <vector>

// Every course the game can fly: the course files ("*.toml") of a list of folders, the shipped
// folder first, then the player's. Each folder's courses come sorted by id, "standard" first.
// A bad file is reported on the log in one line and left out, and so is a course whose id an
// earlier folder already has; a missing folder holds no courses. Where the shipped folder has no
// usable "standard.toml", the built-in standard course stands in for it, first and under its id,
// and the log says so in one line; when no course can be read at all, it is the only one, and the
// log says that instead. A course with an author's time gets the author's run from "<id>.run"
// beside its file, when there is a good one; a bad one is reported in one line and the course
// stays, without it.
class CourseLibrary {
public:
    CourseLibrary(const std::vector<std::filesystem::path>& folders, std::ostream& log);

    // Never empty.
    const std::vector<Course>& courses() const { return courses_; }
    // The course of this id; null if there is none.
    const Course* find(std::string_view id) const;

private:
    void readFolder(const std::filesystem::path& folder, std::ostream& log);
    void add(const std::filesystem::path& file, std::ostream& log);
    void addBuiltIn();

    std::vector<Course> courses_;
    std::vector<std::filesystem::path> files; // where each course came from; empty for the built-in one
};
