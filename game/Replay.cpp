/*
 * Plays back a recorded run and the ghost it raced from one fractional tick position, so both are
 * shown at the same moment at any speed.
 */
#include "game/Replay.h"

#include <algorithm>
#include <cmath>
#include <utility>

Replay::Replay(RunRecording recorded, RunRecording raced) : run{std::move(recorded)}, ghostRun{std::move(raced)} {}

void Replay::tick(int scrub)
{
    // Scrubbing still moves a paused replay, and replaces the playback speed while it lasts.
    if (scrub == 0 && paused)
        return;
    const double step = scrub != 0 ? scrub * scrubSpeed : speed();
    place_ = std::clamp(place_ + step, 0.0, static_cast<double>(lastTick()));
}

void Replay::faster()
{
    speedIndex = std::min(speedIndex + 1, speeds.size() - 1);
}

void Replay::slower()
{
    // The index is unsigned, so 0 - 1 would wrap to a huge value.
    speedIndex = speedIndex > 0 ? speedIndex - 1 : 0;
}

std::optional<Transform> Replay::ghost() const
{
    if (!ghostRun.holdsRun())
        return std::nullopt;
    return placeIn(ghostRun);
}

// Past a recording's end its last tick holds.
Transform Replay::placeIn(const RunRecording& recording) const
{
    // Place 12.25 blends ticks 12 and 13 with share 0.25; a whole place returns its tick
    // unblended.
    const double whole = std::floor(place_);
    const auto tick = static_cast<std::int64_t>(whole);
    const auto share = static_cast<float>(place_ - whole);
    const Transform from = recording.transformAt(tick);
    return share == 0.0f ? from : interpolate(from, recording.transformAt(tick + 1), share);
}
