/*
 * Builds the list of flyable courses once, in the constructor, and afterwards only answers
 * lookups. Each folder is listed, sorted and handed file by file to add, which turns away
 * duplicates, unreadable files and unreachable courses before storing the rest. Courses and their
 * source paths sit in two vectors matched by index, so both must grow together and at the same
 * place. Problems go to the log, and loading carries on with the next file.
 */
#include "game/CourseLibrary.h"

#include "game/CourseFile.h"
#include "game/CourseReach.h"
#include "game/RunFile.h"

#include <algorithm>
#include <ostream>
#include <string>
#include <system_error>

namespace {

// "standard" first, then by id.
bool comesBefore(const std::filesystem::path& a, const std::filesystem::path& b)
{
    const std::string idA = a.stem().string();
    const std::string idB = b.stem().string();
    // True when exactly one of the two is the standard course. Otherwise the ids decide, and equal
    // ids give false, as std::sort requires.
    if ((idA == standardCourse.id) != (idB == standardCourse.id))
        return idA == standardCourse.id;
    return idA < idB;
}

// The folder's "*.toml" entries, whatever they are: one that is not a file is reported as such.
std::vector<std::filesystem::path> courseFilesIn(const std::filesystem::path& folder, std::error_code& error)
{
    std::vector<std::filesystem::path> found;
    // The error_code overloads report a failure instead of throwing; the loop then stops, and
    // readFolder drops the partial list.
    for (std::filesystem::directory_iterator entry{folder, error}, end; !error && entry != end; entry.increment(error))
        if (entry->path().extension() == ".toml")
            found.push_back(entry->path());
    std::sort(found.begin(), found.end(), comesBefore);
    return found;
}

} // namespace

CourseLibrary::CourseLibrary(const std::vector<std::filesystem::path>& folders, std::ostream& log)
{
    if (!folders.empty())
        readFolder(folders.front(), log);
    // Settled before the later folders are read: the built-in course then already holds the id,
    // and a player's "standard.toml" is turned away as a duplicate.
    const bool standsIn = find(standardCourse.id) == nullptr;
    if (standsIn)
        addBuiltIn();
    for (std::size_t index = 1; index < folders.size(); ++index)
        readFolder(folders[index], log);
    // With no folders at all the built-in course is the only one, so this branch is taken and
    // folders.front() below is never called on an empty list.
    if (courses_.size() == 1 && standsIn)
        log << "No course could be read; flying the built-in course '" << standardCourse.name << "'." << std::endl;
    else if (standsIn)
        log << "The built-in course '" << standardCourse.name << "' stands in for '"
            << (folders.front() / (standardCourse.id + ".toml")).string() << "'." << std::endl;
}

const Course* CourseLibrary::find(std::string_view id) const
{
    const auto found = std::find_if(courses_.begin(), courses_.end(), [id](const Course& c) { return c.id == id; });
    return found == courses_.end() ? nullptr : &*found;
}

void CourseLibrary::readFolder(const std::filesystem::path& folder, std::ostream& log)
{
    std::error_code error;
    if (!std::filesystem::exists(folder, error))
        return;
    const std::vector<std::filesystem::path> found = courseFilesIn(folder, error);
    if (error) {
        log << "Courses in '" << folder.string() << "' left out: the folder cannot be read (" << error.message() << ")."
            << std::endl;
        return;
    }
    for (const std::filesystem::path& file : found)
        add(file, log);
}

// First in the list, from no file; it has no author's time, so no run either.
void CourseLibrary::addBuiltIn()
{
    courses_.insert(courses_.begin(), standardCourse);
    // The empty path marks the built-in course for add's duplicate message.
    files.insert(files.begin(), std::filesystem::path{});
}

void CourseLibrary::add(const std::filesystem::path& file, std::ostream& log)
{
    if (const Course* same = find(file.stem().string())) {
        // The pointer lies inside courses_, so its distance from the start is also the index into
        // files: the third course gives 2.
        const std::filesystem::path& from = files[static_cast<std::size_t>(same - courses_.data())];
        log << "Course '" << file.string() << "' left out: the course '" << same->id << "' comes already from ";
        if (from.empty())
            log << "the game's built-in course." << std::endl;
        else
            log << "'" << from.string() << "'." << std::endl;
        return;
    }
    std::string error;
    std::optional<Course> course = readCourseFile(file, error);
    if (!course) {
        log << error << std::endl;
        return;
    }
    // A course no flyer can fly is as good as a broken one.
    if (const std::optional<std::string> unreachable = CourseReach::check(*course)) {
        log << "Course '" << file.string() << "' left out: " << *unreachable << "." << std::endl;
        return;
    }
    // The author's run beside a course with an author's time; without a usable one the course
    // keeps its medals but has no author ghost.
    if (course->authorTime) {
        std::filesystem::path runPath = file;
        runPath.replace_extension(".run");
        if (std::optional<RunRecording> run = readRunFile(runPath, *course, error))
            course->authorRun = std::move(*run);
        else if (!error.empty())
            log << error << std::endl;
        else
            log << "Course '" << runPath.string() << "' has no author ghost: the file is missing." << std::endl;
    }
    // The push may move the vector's storage, so a pointer got from find must not be used after
    // it.
    courses_.push_back(std::move(*course));
    files.push_back(file);
}
