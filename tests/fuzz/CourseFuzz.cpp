// Arbitrary bytes as a course file: the reader gives either a course the game can fly, held to
// every bound, or one line that says why not.
#include "Require.h"

#include "game/CourseFile.h"

#include <glm/geometric.hpp>

#include <cmath>
#include <string>
#include <string_view>

namespace {

bool isFinite(glm::vec3 v)
{
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

void requireFlyable(const Course& course)
{
    require(course.id == "fuzz" && !course.name.empty());
    require(!course.rings.empty() && course.rings.size() <= static_cast<std::size_t>(maxCourseRings));
    require(isFinite(course.start) && std::isfinite(course.startYaw));
    require(glm::length(glm::dvec3{course.start}) <= skyDomeRadius);
    for (std::size_t i = 0; i < course.rings.size(); ++i) {
        // Measured in double, so squaring large coordinates cannot overflow and the comparison
        // with a bound is not blurred by float rounding.
        const glm::dvec3 place{course.rings[i].position};
        require(isFinite(course.rings[i].position) && std::isfinite(course.rings[i].yaw));
        // The ring's radius is added to its centre's distance, so the whole ring has to fit under
        // the dome, not just its middle.
        require(glm::length(place) + ringRadius <= skyDomeRadius);
        require(glm::distance(place, glm::dvec3{course.start}) >= ringClearance);
        // Only earlier rings are compared: each pair is measured once, and a ring never meets
        // itself at distance zero, which would break the clearance.
        for (std::size_t other = 0; other < i; ++other)
            require(glm::distance(place, glm::dvec3{course.rings[other].position}) >= ringClearance);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // The view takes its length from size, so zero bytes inside the input reach the parser too and
    // no terminator is needed.
    const std::string_view text{reinterpret_cast<const char*>(data), size};
    std::string error;
    if (const std::optional<Course> course = parseCourse(text, "fuzz", "fuzz.toml", error)) {
        require(error.empty());
        requireFlyable(*course);
        return 0;
    }
    // A refusal is as good an outcome as a course; only a malformed report ends the run.
    require(error.starts_with("Course 'fuzz.toml' left out: ") && error.ends_with('.'));
    require(error.find('\n') == std::string::npos);
    return 0;
}
