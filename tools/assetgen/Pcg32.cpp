/*
 * Steps a 64-bit linear congruential state and scrambles the old state into each 32-bit output.
 */
#include "Pcg32.h"

namespace assetgen {

Pcg32::Pcg32(std::uint64_t seed, std::uint64_t stream) : increment{(stream << 1u) | 1u}
{
    next();
    state += seed;
    next();
}

std::uint32_t Pcg32::next()
{
    const std::uint64_t old = state;
    state = old * 6364136223846793005ull + increment;
    const auto shifted = static_cast<std::uint32_t>(((old >> 18u) ^ old) >> 27u);
    const auto rotation = static_cast<std::uint32_t>(old >> 59u);
    // The mask keeps the left shift below 32 when rotation is 0, where shifting by 32 would be
    // undefined.
    return (shifted >> rotation) | (shifted << ((32u - rotation) & 31u));
}

float Pcg32::nextFloat()
{
    // The top 24 bits fit a float exactly, so the largest result is 16777215 / 16777216, still
    // below 1.
    return static_cast<float>(next() >> 8u) * (1.0f / 16777216.0f);
}

} // namespace assetgen
