#include "SkyTexture.h"

#include <cmath>

#include <glm/common.hpp>
#include <glm/exponential.hpp>
#include <glm/geometric.hpp>

#include "SkydomeModel.h"
#include "ValueNoise.h"

namespace assetgen {
namespace {

constexpr glm::vec3 zenithBlue{0.09f, 0.25f, 0.60f};
constexpr glm::vec3 middleBlue{0.34f, 0.57f, 0.87f};
constexpr glm::vec3 horizonHaze{0.80f, 0.88f, 0.95f};
constexpr glm::vec3 shallowSea{0.24f, 0.46f, 0.58f};
constexpr glm::vec3 deepSea{0.07f, 0.21f, 0.34f};
constexpr glm::vec3 sunLight{1.0f, 0.86f, 0.62f};
constexpr glm::vec3 sunDisc{1.0f};
constexpr glm::vec3 cloudShadow{0.60f, 0.66f, 0.76f};
constexpr glm::vec3 cloudLit{1.0f, 0.99f, 0.96f};

const ValueNoise& cloudNoise()
{
    static const ValueNoise noise{0xc10d5u};
    return noise;
}

const ValueNoise& waveNoise()
{
    static const ValueNoise noise{0x5ea5u};
    return noise;
}

glm::vec3 skyGradient(float height)
{
    const glm::vec3 low = glm::mix(horizonHaze, middleBlue, std::pow(glm::clamp(height / 0.35f, 0.0f, 1.0f), 0.7f));
    return glm::mix(low, zenithBlue, glm::smoothstep(0.35f, 1.0f, height));
}

// Below the horizon the haze thickens into sea; the waves are noise on the sea plane, faded out
// towards the horizon, where they would only flicker, and at the bottom pole.
glm::vec3 seaColour(glm::vec3 d)
{
    const float depth = -d.y;
    glm::vec3 sea = glm::mix(horizonHaze * 0.97f, shallowSea, glm::smoothstep(0.0f, 0.14f, depth));
    sea = glm::mix(sea, deepSea, glm::smoothstep(0.14f, 1.0f, depth));
    const glm::vec2 plane = glm::vec2{d.x, d.z} / (depth + 0.05f) * 6.0f;
    const float wave = waveNoise().fractal(glm::vec3{plane, 3.7f}, 4);
    const float calm = glm::smoothstep(0.02f, 0.25f, depth) * (1.0f - glm::smoothstep(0.9f, 0.99f, depth));
    const glm::vec3 mirrored{d.x, -d.y, d.z};
    const float glint = std::pow(glm::max(glm::dot(mirrored, sunDirection()), 0.0f), 80.0f);
    return sea * (1.0f + calm * 0.16f * (wave - 0.5f)) + sunLight * glint * (0.25f + 0.5f * wave);
}

float sunAngle(glm::vec3 d)
{
    return std::acos(glm::clamp(glm::dot(d, sunDirection()), -1.0f, 1.0f));
}

// Clouds are noise on a cloud deck above the viewer, so they shrink and thin out towards the
// horizon. Their side towards the sun is lit, the far side shaded. The zenith stays clear because
// the picture's top rows are squeezed into the dome's pole triangles.
glm::vec3 withClouds(glm::vec3 sky, glm::vec3 d)
{
    if (d.y <= 0.0f)
        return sky;
    const glm::vec2 deck = glm::vec2{d.x, d.z} / (d.y + 0.22f) * 1.7f;
    const glm::vec2 towardsSun = glm::normalize(glm::vec2{sunDirection().x, sunDirection().z}) * 0.09f;
    const float density = cloudNoise().fractal(glm::vec3{deck, 0.5f}, 6);
    const float shifted = cloudNoise().fractal(glm::vec3{deck + towardsSun, 0.5f}, 6);
    const float cover = glm::smoothstep(0.52f, 0.74f, density) * glm::smoothstep(0.0f, 0.12f, d.y) *
        (1.0f - glm::smoothstep(0.88f, 0.98f, d.y)) * glm::smoothstep(0.12f, 0.4f, sunAngle(d));
    const float light = glm::clamp(0.6f + (density - shifted) * 5.0f, 0.0f, 1.0f);
    return glm::mix(sky, glm::mix(cloudShadow, cloudLit, light), cover * 0.95f);
}

// Channels above 0.9 roll off smoothly towards 0.97 instead of clipping, so lit clouds and the
// glow never reach the full white that only the sun's disc has: the disc stays the brightest
// thing in the sky, also after JPEG noise.
glm::vec3 belowWhite(glm::vec3 colour)
{
    constexpr float knee = 0.9f;
    constexpr float room = 0.07f;
    const glm::vec3 over = glm::max(colour - knee, 0.0f);
    return glm::min(colour, knee) + room * (1.0f - glm::exp(-over / room));
}

glm::vec3 withSun(glm::vec3 sky, glm::vec3 d)
{
    const float angle = sunAngle(d);
    const float aboveHorizon = glm::smoothstep(-0.06f, 0.02f, d.y);
    const glm::vec3 glow = sunLight * (0.55f * std::exp(-angle / 0.05f) + 0.22f * std::exp(-angle / 0.3f));
    const glm::vec3 lit = belowWhite(sky + glow * aboveHorizon);
    return glm::mix(lit, sunDisc, glm::smoothstep(0.030f, 0.024f, angle));
}

} // namespace

glm::vec3 sunDirection()
{
    // Where the game's light comes from: it travels along (0, -1, -1), so the sun stands 45 degrees
    // above the horizon towards +Z, behind the chase camera at the start (which looks along -Z).
    // Through skyDirection that is u = 0.25, v = 0.75: texel (511.5, 255.5) of the 2048 x 1024 sky.
    return glm::normalize(glm::vec3{0.0f, 1.0f, 1.0f});
}

glm::vec3 skyColour(glm::vec3 direction)
{
    const glm::vec3 base = direction.y >= 0.0f ? skyGradient(direction.y) : seaColour(direction);
    return withSun(withClouds(base, direction), direction);
}

Image makeSkyTexture(int width, int height)
{
    Image image{width, height};
    for (int y = 0; y < height; ++y) {
        const float v = 1.0f - (static_cast<float>(y) + 0.5f) / static_cast<float>(height);
        for (int x = 0; x < width; ++x) {
            const float u = (static_cast<float>(x) + 0.5f) / static_cast<float>(width);
            image.at(x, y) = skyColour(skyDirection(u, v));
        }
    }
    return image;
}

} // namespace assetgen
