#pragma once

#include <cstdint>

// What the game is doing, whole: PlayState keeps it and posts it on every change, and every
// participant reads the value instead of keeping a copy of its own that it flips.
struct PlayMode {
    enum class Activity : std::uint8_t {
        Playing,
        Paused,
        ChoosingCourse, // the course list shows over the game, which stands still under it
        Replaying,      // a run is shown again; the game's own run waits on its start line
    };

    Activity activity = Activity::Playing;
    bool freeCamera = false;    // the free camera flies; the flyer waits
    bool debugGeometry = false; // the collision volumes are drawn
    bool help = false;          // the help lines show
    bool muted = false;         // the sound is off

    bool isPlaying() const { return activity == Activity::Playing; }
    bool isChoosingCourse() const { return activity == Activity::ChoosingCourse; }
    bool isReplaying() const { return activity == Activity::Replaying; }
    // No tick runs: the game is paused or the course list shows.
    bool isStill() const { return activity == Activity::Paused || activity == Activity::ChoosingCourse; }
    bool operator==(const PlayMode&) const = default;
};
