#include "CourseDesign.h"

#include <glm/vec3.hpp>

#include <cmath>
#include <numbers>

namespace coursegen {

namespace {

constexpr double pi = std::numbers::pi;

double radians(double degrees)
{
    return degrees * pi / 180.0;
}

// The yaw that turns a ring's Z axis (or the flyer's nose) along the level part of `way`.
float yawAlong(glm::dvec3 way)
{
    return static_cast<float>(std::atan2(way.x, way.z));
}

// Rings at the points, each facing along its stretch of the path; the flyer starts at `start`
// facing the first.
Course courseThrough(std::string id, std::string name, glm::dvec3 start, const std::vector<glm::dvec3>& points)
{
    Course course{std::move(id), std::move(name), {}, glm::vec3{start}, yawAlong(points.front() - start)};
    for (std::size_t i = 0; i < points.size(); ++i) {
        const glm::dvec3 before = i == 0 ? start : points[i - 1];
        const glm::dvec3 after = i + 1 < points.size() ? points[i + 1] : points[i];
        course.rings.push_back(RingPlacement{glm::vec3{points[i]}, yawAlong(after - before)});
    }
    return course;
}

// Around a column at the origin: a helix of radius 100, 30 degrees a ring, climbing from 40 to
// 260 over two and a half turns.
CourseDesign corkscrewColumn()
{
    std::vector<glm::dvec3> points;
    constexpr int rings = 31;
    for (int i = 0; i < rings; ++i) {
        const double around = radians(30.0 * i);
        points.emplace_back(100.0 * std::cos(around), 40.0 + 220.0 * i / (rings - 1), -100.0 * std::sin(around));
    }
    return {courseThrough("corkscrew-column", "Corkscrew Column", {100.0, 40.0, 80.0}, points),
            "Two and a half climbing turns around a column, one steady bank from the bottom to the top."};
}

// Six gates 90 apart that swing 18 to either side along +X, a climbing half turn of radius 110,
// and six gates back along -X that swing 18 up and down.
CourseDesign gateSlalom()
{
    std::vector<glm::dvec3> points;
    for (int i = 0; i < 6; ++i)
        points.emplace_back(-240.0 + 90.0 * i, 60.0, 110.0 + (i % 2 == 0 ? 18.0 : -18.0));
    for (int i = 1; i < 6; ++i) {
        const double around = radians(30.0 * i);
        points.emplace_back(210.0 + 110.0 * std::sin(around), 60.0 + 50.0 * i / 6.0, 110.0 * std::cos(around));
    }
    for (int i = 0; i < 6; ++i)
        points.emplace_back(150.0 - 90.0 * i, 110.0 + (i % 2 == 0 ? 18.0 : -18.0), -110.0);
    return {courseThrough("gate-slalom", "Gate Slalom", {-330.0, 60.0, 110.0}, points),
            "Gates that swing left and right, a climbing half turn, then gates that swing up and down."};
}

// A lemniscate 600 across, a ring every fifteen degrees of its angle: the lobes turn with radius
// 100, the crossing is straight. It rises and falls by 30 over a lap, and climbs 40 a lap, so the
// two crossings pass 40 apart; a lap and a quarter.
CourseDesign lazyEight()
{
    std::vector<glm::dvec3> points;
    constexpr double across = 300.0;
    for (int i = 0; i < 30; ++i) {
        const double angle = radians(15.0 * i);
        const double s = std::sin(angle);
        const double c = std::cos(angle);
        points.emplace_back(across * c / (1.0 + s * s), 100.0 + 30.0 * s + 40.0 * angle / (2.0 * pi),
                            across * s * c / (1.0 + s * s));
    }
    return {courseThrough("lazy-eight", "Lazy Eight", {300.0, 100.0, -90.0}, points),
            "A figure eight around two wide lobes, over the crossing and under it, a lap and a quarter."};
}

// From high above the sky's middle: a weaving dive of nine rings at 30 degrees, a pull-out, a low
// half turn of radius 110, a skim over the sea and a climbing turn to finish.
CourseDesign falconStoop()
{
    std::vector<glm::dvec3> points;
    for (int i = 0; i < 9; ++i)
        points.emplace_back(40.0 * std::sin(i * pi / 4.0), 270.0 - 23.0 * i, -170.0 + 40.0 * i);
    points.emplace_back(0.0, 45.0, 195.0);
    for (int i = 1; i < 6; ++i) {
        const double around = radians(30.0 * i);
        points.emplace_back(110.0 - 110.0 * std::cos(around), 35.0, 195.0 + 110.0 * std::sin(around));
    }
    for (int i = 1; i < 6; ++i)
        points.emplace_back(220.0, 30.0 + (i % 2 == 0 ? 6.0 : -6.0), 195.0 - 70.0 * i);
    for (int i = 1; i < 5; ++i) {
        const double around = radians(30.0 * i);
        points.emplace_back(110.0 + 110.0 * std::cos(around), 30.0 + 30.0 * i, -155.0 - 110.0 * std::sin(around));
    }
    return {courseThrough("falcon-stoop", "Falcon Stoop", {0.0, 285.0, -215.0}, points),
            "A long weaving dive from the top of the sky, a turn low over the sea and a climb out."};
}

} // namespace

std::vector<CourseDesign> courseDesigns()
{
    return {corkscrewColumn(), gateSlalom(), lazyEight(), falconStoop()};
}

} // namespace coursegen
