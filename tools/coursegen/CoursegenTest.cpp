#include "CourseToml.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace {

std::string shippedFile(const char* path)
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

} // namespace
