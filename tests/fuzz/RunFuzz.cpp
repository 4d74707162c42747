// Arbitrary bytes as the author's run of a course: the reader gives either a run the ghost can
// replay, true to the course and to its author's time, or one line that says why not.
#include "Require.h"

#include "game/GameState.h"
#include "game/RunFile.h"

#include <cmath>
#include <optional>
#include <string>
#include <string_view>

namespace {

// The course of the seeds: two rings ahead of the start along -Z; the seeds' run takes three
// ticks. Read once with an author's time and once without one.
Course courseOf(std::optional<float> authorTime)
{
    return Course{"fuzz",
                  "Fuzz",
                  {{{0.0f, 100.0f, -40.0f}, 0.0f}, {{0.0f, 110.0f, -80.0f}, 0.0f}},
                  glm::vec3{0.0f, 100.0f, 0.0f},
                  3.14159274f,
                  authorTime};
}

bool isFinite(const Transform& place)
{
    for (int column = 0; column < 4; ++column)
        for (int row = 0; row < 4; ++row)
            if (!std::isfinite(place.rotation[column][row]))
                return false;
    return std::isfinite(place.position.x) && std::isfinite(place.position.y) && std::isfinite(place.position.z);
}

void requireTrue(const RunRecording& run, const Course& course)
{
    require(run.holdsRun() && !run.isOverflowed());
    require(run.tickCount() >= 1 && run.tickCount() <= RunRecording::maxTicks);
    require(run.transformAt(0).position == course.start);
    const float runTime = static_cast<float>(run.tickCount()) / static_cast<float>(GameState::ticksPerSecond);
    const std::vector<float>& rings = run.ringTimes();
    require(rings.size() == course.rings.size());
    for (std::size_t ring = 0; ring < rings.size(); ++ring) {
        require(std::isfinite(rings[ring]) && rings[ring] >= 0.0f && rings[ring] <= runTime);
        require(ring == 0 || rings[ring] > rings[ring - 1]);
    }
    if (course.authorTime)
        require(std::abs(*course.authorTime - runTime) < 1.01f / GameState::ticksPerSecond);
    for (std::int64_t tick = 0; tick <= run.tickCount(); ++tick)
        require(isFinite(run.transformAt(tick)));
}

void check(std::string_view bytes, const Course& course)
{
    std::string error;
    if (const std::optional<RunRecording> run = parseRun(bytes, course, "fuzz.run", error)) {
        require(error.empty());
        requireTrue(*run, course);
        return;
    }
    require(error.starts_with("Course 'fuzz.run' has no author ghost: ") && error.ends_with('.'));
    require(error.find('\n') == std::string::npos);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes{reinterpret_cast<const char*>(data), size};
    check(bytes, courseOf(std::nullopt));
    check(bytes, courseOf(0.05f));
    return 0;
}
