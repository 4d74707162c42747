/*
 * Turns a recorded run into a byte string and writes that to disk. After the magic, each number
 * goes through put as four bytes: version, ring count, tick count, ring times, then the
 * transforms. The counts come first so that a reader can size the rest.
 */
#include "RunFileWriter.h"

#include "game/RunFileFormat.h"

#include <bit>
#include <cstdint>
#include <fstream>

namespace coursegen {

namespace {

// Lowest byte first, whatever the machine's own order: 0x01020304 becomes 04 03 02 01.
void put(std::string& bytes, std::uint32_t value)
{
    for (int shift = 0; shift < 32; shift += 8)
        bytes += static_cast<char>((value >> shift) & 0xffu);
}

void put(std::string& bytes, float value)
{
    put(bytes, std::bit_cast<std::uint32_t>(value));
}

} // namespace

std::string runFileBytes(const RunRecording& run)
{
    std::string bytes{runFileFormat::magic};
    put(bytes, runFileFormat::version);
    put(bytes, static_cast<std::uint32_t>(run.ringTimes().size()));
    put(bytes, static_cast<std::uint32_t>(run.tickCount()));
    for (const float time : run.ringTimes())
        put(bytes, time);
    // Tick 0 is included, so a run of 3 ticks stores four transforms.
    for (std::int64_t tick = 0; tick <= run.tickCount(); ++tick)
        for (const float number : runFileFormat::tickFloats(run.transformAt(tick)))
            put(bytes, number);
    return bytes;
}

bool writeRunFile(const std::filesystem::path& path, const RunRecording& run)
{
    const std::string bytes = runFileBytes(run);
    std::ofstream file{path, std::ios::binary | std::ios::trunc};
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(file);
}

} // namespace coursegen
