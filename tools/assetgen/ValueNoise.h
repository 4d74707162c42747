#pragma once

#include <array>
#include <cstdint>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace assetgen {

// Value noise on an integer lattice with random values from a seeded table, smoothed with a
// quintic fade. Results lie in [0, 1].
class ValueNoise {
public:
    explicit ValueNoise(std::uint64_t seed);

    // Repeats every `period` lattice cells along x and y (each 1 or more), so a texture that
    // spans exactly one period tiles without a seam.
    float sample(glm::vec2 p, glm::ivec2 period) const;
    float sample(glm::vec3 p) const;

    // Octaves of doubling frequency and halving weight, normalised back to [0, 1]. The 2D form
    // doubles the period with the frequency, so it repeats where octave 0 does.
    float fractal(glm::vec2 p, int octaves, glm::ivec2 period) const;
    float fractal(glm::vec3 p, int octaves) const;

private:
    float lattice(int x, int y, int z) const;

    std::array<std::uint8_t, 256> permutation{};
    std::array<float, 256> values{};
};

} // namespace assetgen
