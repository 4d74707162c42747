#pragma once

#include <cstdint>

// How the replay shows now, posted when it starts and at every change the player makes.
struct ReplayStatus {
    enum class Camera : std::uint8_t {
        Chase,     // behind the flyer
        Trackside, // from beside the course
        Free,      // flown with the free camera's keys
    };

    float speed = 1.0f; // recorded ticks a game tick: 1/4 to 4
    bool paused = false;
    Camera camera = Camera::Chase;

    bool operator==(const ReplayStatus&) const = default;
};
