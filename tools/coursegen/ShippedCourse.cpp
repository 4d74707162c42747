/*
 * Flies each course once and builds the contents of both its files in memory from the result.
 */
#include "ShippedCourse.h"

#include "AuthorRun.h"
#include "CourseDesign.h"
#include "CourseToml.h"
#include "RunFileWriter.h"

namespace coursegen {

namespace {

ShippedCourse shipped(const Course& designed, std::string_view origin, std::string_view character)
{
    // The flight comes first because both files draw on what it fills in: the author's time and
    // the run.
    Course course = withAuthorRun(designed);
    std::string toml = courseToml(course, origin, character);
    std::string run = runFileBytes(course.authorRun);
    return {std::move(course), std::move(toml), std::move(run)};
}

} // namespace

std::vector<ShippedCourse> shippedCourses()
{
    std::vector<ShippedCourse> courses{shipped(standardCourse, "the built-in course", {})};
    for (const CourseDesign& design : courseDesigns())
        courses.push_back(shipped(design.course, "its design in CourseDesign.cpp", design.character));
    return courses;
}

} // namespace coursegen
