#pragma once

#include <glm/common.hpp>
#include <glm/vec2.hpp>

namespace assetgen {

// Where each part of the flyer lives in its texture. A part maps its own coordinates t in [0, 1]²
// into its rectangle; the painter fills each quarter of the picture beyond the rectangle with the
// edge colours so that mipmaps do not bleed one part into another.
struct UvRect {
    glm::vec2 min{0.0f};
    glm::vec2 max{1.0f};

    glm::vec2 at(glm::vec2 t) const { return glm::mix(min, max, t); }
    glm::vec2 local(glm::vec2 uv) const { return glm::clamp((uv - min) / (max - min), 0.0f, 1.0f); }
};

namespace flyer {

// Body: t.x runs once around the body starting and ending under the belly (0.5 is the spine),
// t.y from the tail (0) to the beak tip (1).
inline constexpr UvRect bodyRect{{0.03f, 0.53f}, {0.47f, 0.97f}};
// Wing surfaces: t.x from the root at the body (0) to the tip (1), t.y from the trailing (0) to
// the leading edge (1).
inline constexpr UvRect wingTopRect{{0.53f, 0.53f}, {0.97f, 0.97f}};
inline constexpr UvRect wingBottomRect{{0.53f, 0.03f}, {0.97f, 0.47f}};
// Tail fan: t.x from the root (0) to the fan's end (1), t.y across from the left to the right edge.
inline constexpr UvRect tailRect{{0.03f, 0.03f}, {0.47f, 0.22f}};
// Fin: t.x from its base (0) to its top (1), t.y from the trailing (0) to the leading edge (1).
inline constexpr UvRect finRect{{0.03f, 0.28f}, {0.47f, 0.47f}};

// The body's shape along its length, shared by the model and the painter (which places the eyes
// and the beak by it).
inline constexpr float bodyTail = -1.32f; // z of the tail end of the body
inline constexpr float bodyNose = 1.5f;   // z of the beak tip
inline constexpr float beakStart = 1.14f; // z where the beak colour begins
inline constexpr float eyeZ = 0.86f;
inline constexpr float eyeAngle = 0.17f; // eye centres at t.x = 0.5 ± this (about 60° from the spine)

} // namespace flyer
} // namespace assetgen
