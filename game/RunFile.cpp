#include "game/RunFile.h"

#include "game/BoundedFile.h"
#include "game/CourseFile.h"
#include "game/GameState.h"
#include "game/RunFileFormat.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <vector>

namespace {

using runFileFormat::headerBytes;
using runFileFormat::tickBytes;

// The longest run of a course of the most rings: a larger file is not a run.
constexpr std::uintmax_t maxFileBytes = headerBytes + static_cast<std::uintmax_t>(maxCourseRings) * 4 +
    (static_cast<std::uintmax_t>(RunRecording::maxTicks) + 1) * tickBytes;

// Reads the file's numbers in order; past the end it gives zeros and remembers that it ran out.
class Reader {
public:
    explicit Reader(std::string_view fileBytes) : bytes{fileBytes} {}

    std::uint32_t word()
    {
        if (bytes.size() - at < 4) {
            at = bytes.size();
            ranOut = true;
            return 0;
        }
        std::uint32_t value = 0;
        for (int i = 3; i >= 0; --i)
            value = (value << 8) | static_cast<unsigned char>(bytes[at + static_cast<std::size_t>(i)]);
        at += 4;
        return value;
    }

    float number() { return std::bit_cast<float>(word()); }

    std::size_t left() const { return bytes.size() - at; }
    bool hasRunOut() const { return ranOut; }

private:
    std::string_view bytes;
    std::size_t at = runFileFormat::magic.size();
    bool ranOut = false;
};

std::string faultLine(const std::string& sourceName, const std::string& what)
{
    std::string line = "Course '" + sourceName + "' has no author ghost: " + what + ".";
    for (char& c : line)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f)
            c = '?';
    return line;
}

struct RunFault {
    std::string what;
};

// Seconds as a fault line shows them.
std::string secondsText(float seconds)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.3f s", static_cast<double>(seconds));
    return text;
}

// The time the game records for a run of `ticks` ticks, as Race::runTime does at the finish: the
// last ring is passed in the run's last tick.
float runSeconds(std::uint32_t ticks)
{
    return static_cast<float>(ticks) / static_cast<float>(GameState::ticksPerSecond);
}

// Each ring's time is later than the one before and none comes after the run's last tick.
std::vector<float> ringTimesOf(Reader& reader, std::uint32_t rings, float runTime)
{
    std::vector<float> times;
    for (std::uint32_t ring = 1; ring <= rings; ++ring) {
        const float time = reader.number();
        const std::string label = "ring time " + std::to_string(ring);
        if (!std::isfinite(time) || time < 0.0f)
            throw RunFault{label + " is not a time"};
        if (!times.empty() && !(time > times.back()))
            throw RunFault{label + " (" + secondsText(time) + ") is not later than ring time " +
                           std::to_string(ring - 1) + " (" + secondsText(times.back()) + ")"};
        if (time > runTime)
            throw RunFault{label + " (" + secondsText(time) + ") comes after the run's end at " + secondsText(runTime)};
        times.push_back(time);
    }
    return times;
}

// More than a tick apart. A time read from a file is a float, so two times one tick apart may
// come out a hair over it: the floats' own rounding is allowed on top.
bool moreThanATickApart(float a, float b)
{
    const double apart = std::abs(static_cast<double>(a) - static_cast<double>(b));
    const double rounding =
        2.0 * std::max(std::abs(a), std::abs(b)) * static_cast<double>(std::numeric_limits<float>::epsilon());
    return apart > 1.0 / GameState::ticksPerSecond + rounding;
}

// The author's time sets the medals and the author's run is the ghost and the splits: the two
// must be the same run.
void checkAuthorTime(const Course& course, float runTime)
{
    if (course.authorTime && moreThanATickApart(runTime, *course.authorTime))
        throw RunFault{"its run takes " + secondsText(runTime) + " where the course's author time is " +
                       secondsText(*course.authorTime)};
}

Transform tickOf(Reader& reader, std::int64_t tick)
{
    runFileFormat::TickFloats numbers;
    for (float& number : numbers) {
        number = reader.number();
        if (!std::isfinite(number))
            throw RunFault{"tick " + std::to_string(tick) + " holds a number that is not finite"};
    }
    return runFileFormat::tickTransform(numbers);
}

RunRecording runOf(std::string_view bytes, const Course& course)
{
    if (!bytes.starts_with(runFileFormat::magic))
        throw RunFault{"it is not a run file"};
    Reader reader{bytes};
    const std::uint32_t fileVersion = reader.word();
    const std::uint32_t rings = reader.word();
    const std::uint32_t ticks = reader.word();
    if (reader.hasRunOut())
        throw RunFault{"it ends inside its head"};
    if (fileVersion != runFileFormat::version)
        throw RunFault{"its version " + std::to_string(fileVersion) + " is not one the game reads"};
    if (ticks > RunRecording::maxTicks)
        throw RunFault{"it holds " + std::to_string(ticks) + " ticks, more than a run may (" +
                       std::to_string(RunRecording::maxTicks) + ")"};
    if (ticks == 0)
        throw RunFault{"it holds no tick after the start"};
    if (rings != course.rings.size())
        throw RunFault{"it holds " + std::to_string(rings) + " ring times for the course's " +
                       std::to_string(course.rings.size()) + " rings"};
    const std::uint64_t expected = static_cast<std::uint64_t>(rings) * 4 + (std::uint64_t{ticks} + 1) * tickBytes;
    if (reader.left() < expected)
        throw RunFault{"it ends before its last tick"};
    if (reader.left() > expected)
        throw RunFault{"it goes on after its last tick"};

    const std::vector<float> ringTimes = ringTimesOf(reader, rings, runSeconds(ticks));
    checkAuthorTime(course, runSeconds(ticks));
    RunRecording run;
    const Transform startLine = tickOf(reader, 0);
    if (startLine.position != course.start)
        throw RunFault{"it does not start at the course's start"};
    run.start(startLine);
    for (std::int64_t tick = 1; tick <= ticks; ++tick)
        run.recordTick(tickOf(reader, tick));
    for (const float time : ringTimes)
        run.recordRing(time);
    return run;
}

} // namespace

std::optional<RunRecording> parseRun(std::string_view bytes, const Course& course, const std::string& sourceName,
                                     std::string& error)
{
    try {
        return runOf(bytes, course);
    } catch (const RunFault& fault) {
        error = faultLine(sourceName, fault.what);
    }
    return std::nullopt;
}

std::optional<RunRecording> readRunFile(const std::filesystem::path& path, const Course& course, std::string& error)
{
    const BoundedFile file = readBoundedFile(path, maxFileBytes);
    switch (file.fault) {
    case BoundedFile::Fault::None: return parseRun(file.bytes, course, path.string(), error);
    case BoundedFile::Fault::Missing: return std::nullopt; // a course needs no run file
    case BoundedFile::Fault::NotAFile: error = faultLine(path.string(), "it is not a file"); break;
    case BoundedFile::Fault::TooLarge: error = faultLine(path.string(), "it is larger than any run"); break;
    case BoundedFile::Fault::Unreadable: error = faultLine(path.string(), "it cannot be read"); break;
    }
    return std::nullopt;
}
