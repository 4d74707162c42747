#include "WoodTexture.h"

#include <cmath>

#include <glm/common.hpp>

#include "ValueNoise.h"

namespace assetgen {
namespace {

constexpr glm::vec3 earlyWood{0.80f, 0.60f, 0.37f};
constexpr glm::vec3 lateWood{0.50f, 0.31f, 0.15f};
constexpr int ringsAcross = 9; // whole rings per tile so the pattern meets itself at the edges

struct Grain {
    float late;  // 0 in early wood .. 1 in the dark late-wood band
    float fibre; // fine streaks along the grain, around 0.5
};

// p in [0, 1)² over one tile; every noise repeats exactly once per tile.
Grain grainAt(glm::vec2 p)
{
    static const ValueNoise warpNoise{0x3007du};
    static const ValueNoise fibreNoise{0xf1b3eu};
    const float sway = warpNoise.fractal(p * glm::vec2{2.0f, 1.0f}, 3, {2, 1});
    const float ripple = warpNoise.fractal(p * glm::vec2{8.0f, 4.0f}, 2, {8, 4});
    const float ring = p.x * ringsAcross + 2.4f * (sway - 0.5f) + 0.12f * (ripple - 0.5f);
    const float r = ring - std::floor(ring);
    const float late = glm::smoothstep(0.62f, 0.9f, r) - glm::smoothstep(0.92f, 1.0f, r);
    const float fibre = fibreNoise.fractal(p * glm::vec2{64.0f, 4.0f}, 3, {64, 4});
    return {late, fibre};
}

template <typename Paint>
Image paintTile(int size, Paint paint)
{
    Image image{size, size};
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
            image.at(x, y) =
                paint(grainAt(glm::vec2{static_cast<float>(x), static_cast<float>(y)} / static_cast<float>(size)));
    return image;
}

} // namespace

Image makeWoodTexture(int size)
{
    return paintTile(size, [](Grain g) {
        const float shade = glm::clamp(0.8f * g.late + 0.9f * (g.fibre - 0.5f), 0.0f, 1.0f);
        return glm::mix(earlyWood, lateWood, shade);
    });
}

Image makeWoodSpecular(int size)
{
    return paintTile(size, [](Grain g) {
        const float shine = glm::clamp(0.62f - 0.4f * g.late - 0.5f * (g.fibre - 0.5f), 0.0f, 1.0f);
        return glm::vec3{shine};
    });
}

} // namespace assetgen
