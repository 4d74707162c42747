#pragma once

#include <cstdint>

namespace assetgen {

// Small PCG32 generator (O'Neill's pcg32, XSH-RR output). Every asset is built from fixed seeds,
// so the generated files come out byte-identical on every run.
class Pcg32 {
public:
    explicit Pcg32(std::uint64_t seed, std::uint64_t stream = 0x5eedu);

    std::uint32_t next();
    float nextFloat(); // uniform in [0, 1)

private:
    std::uint64_t state = 0;
    std::uint64_t increment = 0; // always odd
};

} // namespace assetgen
