#pragma once

#include "messaging/Transform.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

// Run files: a course author's run beside its course file ("<id>.run"), little-endian binary:
//   "VOVU5RUN", version (u32, 1), ring count (u32), tick count after the start line (u32),
//   the run time at each ring (f32, seconds), then for tick 0 (the start line) to the last
//   tick the position (3 f32) and the rotation's 3x3 part (9 f32, column by column),
// the very floats the recording keeps: 48 bytes a tick.
// The game reads them (RunFile.h); the course generator writes them (tools/coursegen).
namespace runFileFormat {

inline constexpr std::string_view magic = "VOVU5RUN";
inline constexpr std::uint32_t version = 1;
inline constexpr std::size_t headerBytes = magic.size() + 3 * 4;
inline constexpr std::size_t floatsPerTick = 12;
inline constexpr std::size_t tickBytes = floatsPerTick * 4;

// One tick's floats in the file's order.
using TickFloats = std::array<float, floatsPerTick>;

TickFloats tickFloats(const Transform& place);
// The place the floats give, scale 1.
Transform tickTransform(const TickFloats& floats);

} // namespace runFileFormat
