#include "game/TracksideCameras.h"

#include "game/CourseFile.h"
#include "messaging/CameraFocus.h"

#include <glm/geometric.hpp>
#include <glm/vec2.hpp>

#include <algorithm>
#include <cmath>

namespace {

constexpr glm::vec3 worldUp{0.0f, 1.0f, 0.0f};

// The places a ring's camera may take, tried in this order until one keeps every rule: for each
// share of the way along the line into the ring, each distance off to the side of it, each height
// above it, the side away from the turn into the next ring first, then the other.
constexpr float alongShares[] = {0.7f, 0.6f, 0.8f, 0.5f, 0.85f, 0.4f, 0.3f};
constexpr float sideDistances[] = {16.0f, 12.0f, 20.0f, 26.0f};
constexpr float heights[] = {4.0f, 9.0f, 0.0f, 15.0f, -5.0f, -12.0f, -20.0f};

float distanceToSegment(glm::vec3 point, glm::vec3 from, glm::vec3 to)
{
    const glm::vec3 line = to - from;
    const float lengthSquared = glm::dot(line, line);
    const float share =
        lengthSquared > 0.0f ? std::clamp(glm::dot(point - from, line) / lengthSquared, 0.0f, 1.0f) : 0.0f;
    return glm::distance(point, from + share * line);
}

// The distance from the course's path: the straight legs from the start through every ring in
// turn. Every ring's centre ends a leg, so it is never nearer than this.
float distanceToPath(glm::vec3 point, const std::vector<glm::vec3>& path)
{
    float nearest = glm::distance(point, path.front());
    for (std::size_t leg = 1; leg < path.size(); ++leg)
        nearest = std::min(nearest, distanceToSegment(point, path[leg - 1], path[leg]));
    return nearest;
}

// The point lifted out of the sea and, if it lies outside the dome's margin, drawn in toward the
// dome's axis at the same height (or lowered to fit, at the very top).
glm::vec3 keptInBounds(glm::vec3 point)
{
    constexpr float farthest = skyDomeRadius - TracksideCameras::domeMargin;
    point.y = std::clamp(point.y, TracksideCameras::seaMargin, farthest);
    if (glm::length(point) <= farthest)
        return point;
    glm::vec2 across{point.x, point.z};
    const float room = std::sqrt(std::max(0.0f, farthest * farthest - point.y * point.y));
    const float length = glm::length(across);
    if (length > 0.0f)
        across *= room / length;
    return glm::vec3{across.x, point.y, across.y};
}

// The ring's camera place, by the order above; where none keeps clear of the path, the one
// farthest from it. Every candidate is already above the sea and inside the dome.
glm::vec3 placeBeside(const std::vector<glm::vec3>& path, std::size_t ring)
{
    const glm::vec3 from = path[ring];
    const glm::vec3 to = path[ring + 1];
    const glm::vec3 line = to - from;
    const glm::vec3 across = glm::cross(worldUp, glm::vec3{line.x, 0.0f, line.z});
    // A leg straight up or down has no side of its own: any level direction will do.
    const glm::vec3 left =
        glm::length(across) > 1e-3f * std::max(1.0f, glm::length(line)) ? glm::normalize(across) : glm::vec3{1, 0, 0};
    float firstSide = 1.0f;
    if (ring + 2 < path.size() && glm::dot(path[ring + 2] - to, left) > 0.0f)
        firstSide = -1.0f;

    glm::vec3 best = keptInBounds(from + alongShares[0] * line + firstSide * sideDistances[0] * left);
    float bestClearance = -1.0f;
    for (const float share : alongShares)
        for (const float distance : sideDistances)
            for (const float height : heights)
                for (const float side : {firstSide, -firstSide}) {
                    const glm::vec3 place =
                        keptInBounds(from + share * line + side * distance * left + height * worldUp);
                    const float clearance = distanceToPath(place, path);
                    if (clearance >= TracksideCameras::pathClearance)
                        return place;
                    if (clearance > bestClearance) {
                        bestClearance = clearance;
                        best = place;
                    }
                }
    return best;
}

// A unit vector square to `forward`, as near to `hint` as can be.
glm::vec3 squareTo(glm::vec3 forward, glm::vec3 hint)
{
    for (const glm::vec3 candidate : {hint, glm::vec3{1, 0, 0}, glm::vec3{0, 0, 1}}) {
        const glm::vec3 square = candidate - glm::dot(candidate, forward) * forward;
        if (glm::length(square) > 1e-3f)
            return glm::normalize(square);
    }
    return glm::vec3{1, 0, 0}; // not reached for a unit forward
}

} // namespace

TracksideCameras::TracksideCameras(const Course& course)
{
    std::vector<glm::vec3> path{course.start};
    for (const RingPlacement& ring : course.rings)
        path.push_back(ring.position);
    for (std::size_t ring = 0; ring < course.rings.size(); ++ring)
        places_.push_back(placeBeside(path, ring));
    fallbackPlace_ = keptInBounds(course.start + glm::vec3{2.0f * pathClearance, 4.0f, 0.0f});
    current_ = places_.empty() ? -1 : 0;
}

void TracksideCameras::restart()
{
    cutPending_ = true;
    ticksSinceCut_ = 0;
    lastForward_ = glm::vec3{0, 0, 1};
    lastLeft_ = glm::vec3{1, 0, 0};
}

Transform TracksideCameras::follow(glm::vec3 flyer, int target)
{
    if (places_.empty())
        return lookFrom(fallbackPlace_, flyer);
    const int wanted = std::clamp(target, 0, static_cast<int>(places_.size()) - 1);
    ++ticksSinceCut_;
    if (cutPending_ || (wanted != current_ && ticksSinceCut_ >= minTicksBetweenCuts)) {
        current_ = wanted;
        ticksSinceCut_ = 0;
        cutPending_ = false;
    }
    return lookFrom(places_[static_cast<std::size_t>(current_)], flyer);
}

// The camera at `eye` turned toward the flyer, level (its left is square to world up) except when
// the flyer is straight above or below: then it keeps the last look's left, and a flyer at the eye
// itself keeps the last look altogether.
Transform TracksideCameras::lookFrom(glm::vec3 eye, glm::vec3 flyer)
{
    const glm::vec3 toFlyer = flyer - eye;
    const float distance = glm::length(toFlyer);
    const glm::vec3 forward = distance > 1e-4f ? toFlyer / distance : lastForward_;
    const glm::vec3 level = glm::cross(worldUp, forward);
    const glm::vec3 left = glm::length(level) > 1e-3f ? glm::normalize(level) : squareTo(forward, lastLeft_);
    const glm::vec3 up = glm::cross(forward, left);
    lastForward_ = forward;
    lastLeft_ = left;

    Transform camera;
    camera.rotation = glm::mat4{glm::vec4{left, 0.0f}, glm::vec4{up, 0.0f}, glm::vec4{forward, 0.0f},
                                glm::vec4{0.0f, 0.0f, 0.0f, 1.0f}};
    camera.position = eye + eyeBehindFocus * forward;
    return camera;
}
