#include "game/CourseReach.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>
#include <sstream>

namespace {

// The heading the flyer leaves the start line with: level, along the start yaw.
glm::vec3 startHeading(const Course& course)
{
    return glm::vec3{std::sin(course.startYaw), 0.0f, std::cos(course.startYaw)};
}

// The way a ring is flown through: its Z axis, level, pointing along the leg that comes from `from`.
glm::vec3 ringHeading(const RingPlacement& ring, glm::vec3 from)
{
    const glm::vec3 axis{std::sin(ring.yaw), 0.0f, std::cos(ring.yaw)};
    const glm::vec3 leg = ring.position - from;
    return axis.x * leg.x + axis.z * leg.z < 0.0f ? -axis : axis;
}

struct Leg {
    double slack;
    int ring; // the ring the leg ends at
};

// Calls visit with every leg's slack, forwards and backwards, in flying order.
template <typename Visit>
void forEachLeg(const Course& course, Visit visit)
{
    glm::vec3 from = course.start;
    glm::vec3 heading = startHeading(course);
    for (std::size_t i = 0; i < course.rings.size(); ++i) {
        const RingPlacement& ring = course.rings[i];
        const glm::vec3 arrival = ringHeading(ring, from);
        const double forwards = CourseReach::slack(from, heading, ring.position);
        const double backwards = CourseReach::slack(ring.position, -arrival, from);
        visit(Leg{std::min(forwards, backwards), static_cast<int>(i)});
        from = ring.position;
        heading = arrival;
    }
}

} // namespace

double CourseReach::slack(glm::vec3 from, glm::vec3 heading, glm::vec3 to)
{
    // The circle's centre is tightestTurn to the side of `from`, in the plane of the heading and
    // the leg, on the leg's side. Its distance from `to`, with d the leg's length and theta its
    // angle from the heading: sqrt(d^2 - 2 d tightestTurn sin(theta) + tightestTurn^2).
    const glm::dvec3 leg{to - from};
    const double sideways = glm::length(glm::cross(leg, glm::dvec3{heading})); // d sin(theta)
    const double squared = glm::dot(leg, leg) - 2.0 * tightestTurn * sideways + tightestTurn * tightestTurn;
    return std::sqrt(std::max(0.0, squared)) - (tightestTurn - allowance);
}

double CourseReach::leastSlack(const Course& course)
{
    double least = tightestTurn;
    forEachLeg(course, [&least](const Leg& leg) { least = std::min(least, leg.slack); });
    return least;
}

std::optional<std::string> CourseReach::check(const Course& course)
{
    std::optional<std::string> problem;
    forEachLeg(course, [&problem](const Leg& leg) {
        if (problem || leg.slack >= 0.0)
            return;
        std::ostringstream text;
        text.precision(2);
        text << std::fixed << "ring " << leg.ring << " lies " << -leg.slack << " units inside the tightest turn from "
             << (leg.ring == 0 ? std::string{"the start"} : "ring " + std::to_string(leg.ring - 1));
        problem = text.str();
    });
    return problem;
}
