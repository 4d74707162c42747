// Writes the built-in course and the designed courses as assets/courses/<id>.toml, each with its
// author's run as <id>.run beside it, and checks that the game reads each back as exactly the same
// course and run.
#include "ShippedCourse.h"

#include "game/CourseFile.h"
#include "game/RunFile.h"

#include <filesystem>
#include <fstream>
#include <iostream>
#include <stdexcept>

namespace {

// Compares floats with no tolerance, since a number rounded in the file would already make a
// different course. The id and the author's run are left out; sameRun covers the run.
bool sameCourse(const Course& a, const Course& b)
{
    if (a.name != b.name || a.start != b.start || a.startYaw != b.startYaw || a.rings.size() != b.rings.size() ||
        a.authorTime != b.authorTime)
        return false;
    for (std::size_t i = 0; i < a.rings.size(); ++i)
        if (a.rings[i].position != b.rings[i].position || a.rings[i].yaw != b.rings[i].yaw)
            return false;
    return true;
}

// Checking the tick counts first keeps b from being asked for a tick past its end; the loop then
// covers tick 0 through the last, four transforms for 3 ticks.
bool sameRun(const RunRecording& a, const RunRecording& b)
{
    if (a.tickCount() != b.tickCount() || a.ringTimes() != b.ringTimes())
        return false;
    for (std::int64_t tick = 0; tick <= a.tickCount(); ++tick) {
        const Transform one = a.transformAt(tick);
        const Transform other = b.transformAt(tick);
        if (one.position != other.position || one.rotation != other.rotation)
            return false;
    }
    return true;
}

// Reports its own failure, so callers only pass the false on.
bool writeBytes(const std::filesystem::path& path, const std::string& bytes)
{
    std::ofstream file{path, std::ios::binary | std::ios::trunc};
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!file)
        std::cerr << "'" << path.string() << "' cannot be written.\n";
    return static_cast<bool>(file);
}

// Writes both files, then reads them back through the game's own readers and compares, with a
// message printed for each way it can fail.
bool write(const std::filesystem::path& folder, const coursegen::ShippedCourse& shipped)
{
    const Course& course = shipped.course;
    const std::filesystem::path tomlPath = folder / (course.id + ".toml");
    const std::filesystem::path runPath = folder / (course.id + ".run");
    if (!writeBytes(tomlPath, shipped.toml) || !writeBytes(runPath, shipped.run))
        return false;
    std::string error;
    const std::optional<Course> read = readCourseFile(tomlPath, error);
    if (!read) {
        std::cerr << error << '\n';
        return false;
    }
    if (!sameCourse(*read, course)) {
        std::cerr << "'" << tomlPath.string() << "' does not read back as the course it was written from.\n";
        return false;
    }
    // The run is read against the course just read from disk, so this has to follow the checks on
    // that course.
    const std::optional<RunRecording> run = readRunFile(runPath, *read, error);
    if (!run) {
        // The reader can fail and leave error empty, which is taken to mean that there is no file.
        if (error.empty())
            std::cerr << "'" << runPath.string() << "' is missing.\n";
        else
            std::cerr << error << '\n';
        return false;
    }
    if (!sameRun(*run, course.authorRun)) {
        std::cerr << "'" << runPath.string() << "' does not read back as the run it was written from.\n";
        return false;
    }
    // authorTime is set by now: withAuthorRun fills it or throws.
    std::cout << "wrote " << tomlPath.generic_string() << " and " << runPath.filename().generic_string()
              << ": the author's time " << *course.authorTime << " s, " << course.authorRun.tickCount() << " ticks\n";
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::cerr << "Usage: coursegen <assets folder>\n";
        return 2;
    }
    const std::filesystem::path folder = std::filesystem::path{argv[1]} / "courses";
    std::filesystem::create_directories(folder);
    try {
        bool written = true;
        // All courses are flown before the first write, so a flight that fails leaves the course
        // files as they were. write stands left of && so that one failed course does not keep the
        // later ones from being written.
        for (const coursegen::ShippedCourse& shipped : coursegen::shippedCourses())
            written = write(folder, shipped) && written;
        return written ? 0 : 1;
    } catch (const std::runtime_error& error) {
        std::cerr << error.what() << '\n';
        return 1;
    }
}
