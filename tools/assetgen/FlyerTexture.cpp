/*
 * Paints the flyer's texture by formula: every pixel centre becomes a uv position, is assigned to
 * one part, and gets its colour from that part's local coordinates. The part painters work in
 * layers, so the order of their mixes decides what covers what. Rectangles and body dimensions
 * come from FlyerLayout.h, which the model also uses, so markings and geometry move together when
 * it changes.
 */
#include "FlyerTexture.h"

#include <cmath>
#include <numbers>

#include <glm/common.hpp>
#include <glm/geometric.hpp>

#include "FlyerLayout.h"

namespace assetgen {
namespace {

constexpr glm::vec3 backBlue{0.10f, 0.34f, 0.80f};
constexpr glm::vec3 paleBlue{0.36f, 0.66f, 0.98f};
constexpr glm::vec3 turquoise{0.04f, 0.70f, 0.78f};
constexpr glm::vec3 sunYellow{1.0f, 0.80f, 0.14f};
constexpr glm::vec3 tipRed{0.92f, 0.20f, 0.12f};
constexpr glm::vec3 belly{1.0f, 0.92f, 0.66f};
constexpr glm::vec3 beakOrange{1.0f, 0.56f, 0.08f};
constexpr glm::vec3 beakTip{0.80f, 0.30f, 0.04f};
constexpr glm::vec3 white{1.0f, 1.0f, 0.98f};
constexpr glm::vec3 iris{0.28f, 0.16f, 0.05f};
constexpr glm::vec3 black{0.02f, 0.02f, 0.03f};
constexpr glm::vec3 underside{0.96f, 0.93f, 0.84f};
constexpr glm::vec3 finRed{0.95f, 0.30f, 0.12f};
constexpr glm::vec3 nightBlue{0.05f, 0.14f, 0.40f};

// 1 inside [from, to] of a repeating 0..1 phase, with soft edges.
float band(float phase, float from, float to, float edge = 0.03f)
{
    // Subtracting the floor wraps negative phases into range as well: -0.25 becomes 0.75. With
    // from = 0 the rising edge lies below the range, so the band starts at full strength and only
    // its end is soft.
    const float f = phase - std::floor(phase);
    return glm::smoothstep(from - edge, from, f) - glm::smoothstep(to, to + edge, f);
}

// 1 inside a disc of the given radius, antialiased over `soft`.
float disc(glm::vec2 offset, float radius, float soft = 0.006f)
{
    return 1.0f - glm::smoothstep(radius - soft, radius + soft, glm::length(offset));
}

glm::vec3 eye(glm::vec3 colour, glm::vec2 offset)
{
    colour = glm::mix(colour, white, disc(offset, 0.085f));
    colour = glm::mix(colour, iris, disc(offset - glm::vec2{0.0f, 0.012f}, 0.056f));
    colour = glm::mix(colour, black, disc(offset - glm::vec2{0.0f, 0.016f}, 0.034f));
    return glm::mix(colour, white, disc(offset - glm::vec2{0.012f, 0.03f}, 0.012f, 0.004f));
}

glm::vec3 paintBody(glm::vec2 t)
{
    // This is the same angle as bodyPoint() in the model uses, so up follows the real height
    // around the cross-section: -1 at t.x = 0 and 1, +1 at 0.5.
    const float up = std::cos(std::numbers::pi_v<float> * (1.0f + 2.0f * t.x)); // 1 along the spine
    const float z = glm::mix(flyer::bodyTail, flyer::bodyNose, t.y);
    glm::vec3 c = glm::mix(belly, backBlue, glm::smoothstep(-0.6f, -0.2f, up));
    // The phase grows towards the beak and away from the spine, so the stripes form chevrons
    // pointing forward. They repeat every 1 / 3.2 = 0.3125 units of z.
    const float chevron = band(z * 3.2f + std::abs(t.x - 0.5f) * 5.0f, 0.05f, 0.3f);
    c = glm::mix(c, paleBlue,
                 chevron * glm::smoothstep(0.25f, 0.55f, up) * glm::smoothstep(-1.0f, -0.9f, z) *
                     (1.0f - glm::smoothstep(0.4f, 0.6f, z)));
    const float beak = glm::smoothstep(flyer::beakStart - 0.01f, flyer::beakStart + 0.01f, z);
    c = glm::mix(c, glm::mix(beakOrange, beakTip, glm::smoothstep(1.3f, 1.5f, z)), beak);
    // Turns the fraction around the body into a length comparable with z, so that the eyes come
    // out round.
    const float circumference = 2.0f * std::numbers::pi_v<float> * 0.23f; // the head is about 0.23 across
    for (const float side : {-1.0f, 1.0f}) {
        const float centre = 0.5f + side * flyer::eyeAngle;
        // Multiplying by side mirrors the second eye: positive x points away from the spine on
        // both, and the highlights lie symmetrically.
        c = eye(c, {(t.x - centre) * circumference * side, z - flyer::eyeZ});
    }
    return c;
}

glm::vec3 spanColour(float span)
{
    // Each mix covers the one before, leaving plain turquoise from 0.55 to 0.62, yellow from 0.75
    // to 0.86 and red from 0.95 on.
    glm::vec3 c = glm::mix(backBlue, turquoise, glm::smoothstep(0.15f, 0.55f, span));
    c = glm::mix(c, sunYellow, glm::smoothstep(0.62f, 0.75f, span));
    return glm::mix(c, tipRed, glm::smoothstep(0.86f, 0.95f, span));
}

// Flight feathers behind, a light band of coverts at the leading edge.
glm::vec3 paintWingTop(glm::vec2 t)
{
    glm::vec3 c = spanColour(t.x);
    const float feathers = 1.0f - glm::smoothstep(0.42f, 0.48f, t.y);
    // About eleven feathers along the span, slanted by t.y. At t = (0.5, 0.2) slant is 5.68:
    // feather 5 is odd, so alternate is 1, no seam falls there, and the colour is multiplied by
    // 0.9.
    const float slant = t.x * 11.0f + t.y * 0.9f;
    const float alternate = std::fmod(std::floor(slant), 2.0f); // every other feather a shade darker
    const float seam = band(slant, 0.0f, 0.05f, 0.02f);
    c *= 1.0f - feathers * (0.35f * seam + 0.1f * alternate + 0.2f * (1.0f - glm::smoothstep(0.0f, 0.1f, t.y)));
    c = glm::mix(c, white, 0.55f * band(t.y, 0.46f, 0.5f, 0.015f));
    c = glm::mix(c, white, 0.22f * glm::smoothstep(0.78f, 0.82f, t.y));
    return glm::mix(c, white, 0.6f * glm::smoothstep(0.95f, 0.98f, t.y));
}

glm::vec3 paintWingBottom(glm::vec2 t)
{
    glm::vec3 c = glm::mix(underside, glm::mix(underside, sunYellow, 0.5f), glm::smoothstep(0.6f, 0.9f, t.x));
    // Same slant and same 0.42 to 0.48 limit as on the top, so the seams of both surfaces line up.
    const float seam = band(t.x * 11.0f + t.y * 0.9f, 0.0f, 0.05f, 0.02f);
    return c * (1.0f - 0.12f * seam * (1.0f - glm::smoothstep(0.42f, 0.48f, t.y)));
}

glm::vec3 paintTail(glm::vec2 t)
{
    glm::vec3 c = glm::mix(backBlue, turquoise, glm::smoothstep(0.1f, 0.4f, t.x));
    const float stripes = glm::smoothstep(0.38f, 0.42f, t.x) * (1.0f - glm::smoothstep(0.86f, 0.9f, t.x));
    // Between the fades, t.x = 0.5 gives phase 0.5 and orange, while t.x = 0.55 gives 0.75 and
    // yellow.
    c = glm::mix(c, glm::mix(sunYellow, beakOrange, band(t.x * 5.0f, 0.0f, 0.5f)), stripes);
    c = glm::mix(c, nightBlue, glm::smoothstep(0.88f, 0.92f, t.x));
    return c * (1.0f - 0.25f * band(t.y * 7.0f, 0.0f, 0.06f, 0.02f));
}

glm::vec3 paintFin(glm::vec2 t)
{
    glm::vec3 c = glm::mix(finRed, white, band(t.x, 0.55f, 0.7f, 0.02f));
    c = glm::mix(c, sunYellow, glm::smoothstep(0.84f, 0.88f, t.y));
    // Mixed last, so the dark top also covers the end of the yellow leading edge.
    return glm::mix(c, nightBlue, glm::smoothstep(0.9f, 0.95f, t.x));
}

// Each quarter of the picture belongs to one part; outside its rectangle the part's edge colours
// run on to the quarter's border.
glm::vec3 paintAt(glm::vec2 uv)
{
    // The tests depend on their order, each relying on the earlier ones having returned. Tail and
    // fin share the lower left quarter, split at 0.25, halfway between their rectangles.
    if (uv.x < 0.5f && uv.y >= 0.5f)
        return paintBody(flyer::bodyRect.local(uv));
    if (uv.y >= 0.5f)
        return paintWingTop(flyer::wingTopRect.local(uv));
    if (uv.x >= 0.5f)
        return paintWingBottom(flyer::wingBottomRect.local(uv));
    if (uv.y < 0.25f)
        return paintTail(flyer::tailRect.local(uv));
    return paintFin(flyer::finRect.local(uv));
}

} // namespace

Image makeFlyerTexture(int size)
{
    Image image{size, size};
    const auto extent = static_cast<float>(size);
    // Row 0 is the top of the image but has the highest v, matching the lookup in textureAt().
    // With size 4, row 0 is painted at v = 0.875 and row 3 at 0.125.
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
            image.at(x, y) =
                paintAt({(static_cast<float>(x) + 0.5f) / extent, 1.0f - (static_cast<float>(y) + 0.5f) / extent});
    return image;
}

} // namespace assetgen
