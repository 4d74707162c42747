/*
 * Hashes integer lattice points to table values and blends between neighbours for smooth noise.
 * The constructor fills both tables from the seed and nothing changes them later, so a sample
 * depends only on the seed and its arguments. The fractal forms sum calls to sample, which reads
 * its corners through lattice.
 */
#include "ValueNoise.h"

#include <cmath>
#include <numeric>
#include <utility>

#include <glm/common.hpp>

#include "Pcg32.h"

namespace assetgen {
namespace {

// The slope is 0 at t = 0 and t = 1, so neighbouring cells join without a crease.
float fade(float t)
{
    return t * t * t * (t * (t * 6.0f - 15.0f) + 10.0f);
}

// % keeps the sign of i: -1 with period 4 gives -1, which becomes 3.
int wrap(int i, int period)
{
    const int r = i % period;
    return r < 0 ? r + period : r;
}

// Octaves are shifted against each other so that their lattice points do not line up.
constexpr glm::vec3 octaveShift{17.31f, 41.77f, 29.13f};

} // namespace

ValueNoise::ValueNoise(std::uint64_t seed)
{
    // The shuffle draws before the values do; swapping the two would change the noise of every
    // seed.
    Pcg32 random{seed};
    std::iota(permutation.begin(), permutation.end(), std::uint8_t{0});
    for (std::size_t i = permutation.size() - 1; i > 0; --i)
        std::swap(permutation[i], permutation[random.next() % (i + 1)]);
    for (float& value : values)
        value = random.nextFloat();
}

float ValueNoise::lattice(int x, int y, int z) const
{
    // Masking with 255 also folds negative coordinates into the table, so -1 reads entry 255.
    const int hx = permutation[static_cast<std::size_t>(x & 255)];
    const int hy = permutation[static_cast<std::size_t>((hx + y) & 255)];
    return values[permutation[static_cast<std::size_t>((hy + z) & 255)]];
}

float ValueNoise::sample(glm::vec2 p, glm::ivec2 period) const
{
    const glm::vec2 cell = glm::floor(p);
    const glm::vec2 f = p - cell;
    const int x0 = wrap(static_cast<int>(cell.x), period.x);
    const int y0 = wrap(static_cast<int>(cell.y), period.y);
    // The far corner wraps too: with period 4, x = 3.5 blends columns 3 and 0, which closes the
    // seam.
    const int x1 = wrap(x0 + 1, period.x);
    const int y1 = wrap(y0 + 1, period.y);
    const float u = fade(f.x);
    const float v = fade(f.y);
    const float bottom = glm::mix(lattice(x0, y0, 0), lattice(x1, y0, 0), u);
    const float top = glm::mix(lattice(x0, y1, 0), lattice(x1, y1, 0), u);
    return glm::mix(bottom, top, v);
}

float ValueNoise::sample(glm::vec3 p) const
{
    const glm::vec3 cell = glm::floor(p);
    const glm::vec3 f = p - cell;
    const int x = static_cast<int>(cell.x);
    const int y = static_cast<int>(cell.y);
    const int z = static_cast<int>(cell.z);
    const glm::vec3 t{fade(f.x), fade(f.y), fade(f.z)};
    auto plane = [&](int dz) {
        const float bottom = glm::mix(lattice(x, y, z + dz), lattice(x + 1, y, z + dz), t.x);
        const float top = glm::mix(lattice(x, y + 1, z + dz), lattice(x + 1, y + 1, z + dz), t.x);
        return glm::mix(bottom, top, t.y);
    };
    return glm::mix(plane(0), plane(1), t.z);
}

float ValueNoise::fractal(glm::vec2 p, int octaves, glm::ivec2 period) const
{
    float sum = 0.0f;
    float weight = 1.0f;
    float total = 0.0f;
    for (int octave = 0; octave < octaves; ++octave) {
        const float scale = static_cast<float>(1 << octave);
        // A step of one period in p moves the scaled point by one scaled period, so the shift
        // leaves the tiling intact.
        const glm::vec2 shift = glm::vec2{octaveShift} * static_cast<float>(octave);
        sum += weight * sample(p * scale + shift, period * (1 << octave));
        total += weight;
        weight *= 0.5f;
    }
    // At least one octave is needed, or this divides 0 by 0.
    return sum / total;
}

float ValueNoise::fractal(glm::vec3 p, int octaves) const
{
    float sum = 0.0f;
    float weight = 1.0f;
    float total = 0.0f;
    for (int octave = 0; octave < octaves; ++octave) {
        const float scale = static_cast<float>(1 << octave);
        sum += weight * sample(p * scale + octaveShift * static_cast<float>(octave));
        total += weight;
        weight *= 0.5f;
    }
    return sum / total;
}

} // namespace assetgen
