#include "CourseDesign.h"
#include "CourseToml.h"

#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>

namespace {

std::string shippedFile(const std::string& path)
{
    std::ifstream file{path, std::ios::binary};
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// The shipped file is what the generator writes now: it can be made again, byte for byte.
TEST(Coursegen, WritesTheShippedStandardCourseByteForByte)
{
    EXPECT_EQ(coursegen::courseToml(standardCourse), shippedFile("assets/courses/standard.toml"));
}

// So is each designed course's, under an id of its own.
TEST(Coursegen, WritesEveryShippedDesignedCourseByteForByte)
{
    std::set<std::string> ids{standardCourse.id};
    for (const coursegen::CourseDesign& design : coursegen::courseDesigns()) {
        EXPECT_TRUE(ids.insert(design.course.id).second) << design.course.id << " twice";
        EXPECT_EQ(coursegen::designToml(design), shippedFile("assets/courses/" + design.course.id + ".toml"))
            << design.course.id << ": remake it with build/tools/coursegen/coursegen assets";
    }
    EXPECT_EQ(ids.size(), 5u);
}

} // namespace
