#include "render/GuidePlacement.h"

#include <glm/geometric.hpp>
#include <glm/vec4.hpp>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

// The inset edge where the ray from the centre along `direction` (pixels, not zero) leaves it.
glm::vec2 edgePoint(glm::vec2 centre, glm::vec2 direction, glm::vec2 halfExtent)
{
    const float reachX = direction.x != 0.0f ? halfExtent.x / std::abs(direction.x) : INFINITY;
    const float reachY = direction.y != 0.0f ? halfExtent.y / std::abs(direction.y) : INFINITY;
    return centre + direction * std::min(reachX, reachY);
}

} // namespace

GuidePlacement guidePlacementOf(glm::vec3 target, const glm::mat4& view, const glm::mat4& projection,
                                glm::vec2 windowSize, float margin)
{
    const glm::vec4 clip = projection * view * glm::vec4{target, 1.0f};
    if (clip.w > 0.0f && std::abs(clip.x) <= clip.w && std::abs(clip.y) <= clip.w)
        return GuidePlacement{true, glm::vec2{0.0f}, 0.0f};

    // Before the division by w the clip position keeps the target's side of the view whether it
    // lies in front (w > 0) or behind (w < 0): dividing by a negative w would mirror it.
    const glm::vec2 centre = windowSize / 2.0f;
    const glm::vec2 halfExtent = glm::max(centre - margin, glm::vec2{0.0f});
    const glm::vec2 direction = glm::vec2{clip.x, clip.y} * centre;
    if (glm::length(direction) <= 1e-6f * std::max(1.0f, std::abs(clip.w)))
        return GuidePlacement{false, glm::vec2{centre.x, centre.y - halfExtent.y}, -std::numbers::pi_v<float> / 2.0f};
    return GuidePlacement{false, edgePoint(centre, direction, halfExtent), std::atan2(direction.y, direction.x)};
}
