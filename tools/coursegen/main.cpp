// Writes the built-in course as assets/courses/standard.toml, and checks that the game reads it
// back as exactly the same course.
#include "CourseToml.h"

#include "game/CourseFile.h"

#include <filesystem>
#include <fstream>
#include <iostream>

namespace {

bool sameCourse(const Course& a, const Course& b)
{
    if (a.name != b.name || a.start != b.start || a.startYaw != b.startYaw || a.rings.size() != b.rings.size())
        return false;
    for (std::size_t i = 0; i < a.rings.size(); ++i)
        if (a.rings[i].position != b.rings[i].position || a.rings[i].yaw != b.rings[i].yaw)
            return false;
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::cerr << "Usage: coursegen <assets folder>\n";
        return 2;
    }
    const std::filesystem::path path = std::filesystem::path{argv[1]} / "courses" / "standard.toml";
    std::filesystem::create_directories(path.parent_path());
    std::ofstream{path, std::ios::binary} << coursegen::courseToml(standardCourse);
    std::string error;
    const std::optional<Course> read = readCourseFile(path, error);
    if (!read) {
        std::cerr << error << '\n';
        return 1;
    }
    if (!sameCourse(*read, standardCourse)) {
        std::cerr << "'" << path.string() << "' does not read back as the built-in course.\n";
        return 1;
    }
    std::cout << "wrote " << path.generic_string() << '\n';
    return 0;
}
