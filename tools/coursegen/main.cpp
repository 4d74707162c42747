// Writes the built-in course and the designed courses as assets/courses/<id>.toml, and checks
// that the game reads each back as exactly the same course.
#include "CourseDesign.h"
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

bool write(const std::filesystem::path& folder, const Course& course, const std::string& text)
{
    const std::filesystem::path path = folder / (course.id + ".toml");
    std::ofstream{path, std::ios::binary} << text;
    std::string error;
    const std::optional<Course> read = readCourseFile(path, error);
    if (!read) {
        std::cerr << error << '\n';
        return false;
    }
    if (!sameCourse(*read, course)) {
        std::cerr << "'" << path.string() << "' does not read back as the course it was written from.\n";
        return false;
    }
    std::cout << "wrote " << path.generic_string() << '\n';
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
    bool written = write(folder, standardCourse, coursegen::courseToml(standardCourse));
    for (const coursegen::CourseDesign& design : coursegen::courseDesigns())
        written = write(folder, design.course, coursegen::designToml(design)) && written;
    return written ? 0 : 1;
}
