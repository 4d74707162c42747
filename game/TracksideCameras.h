#pragma once

#include "game/Course.h"
#include "messaging/Transform.h"

#include <glm/vec3.hpp>

#include <vector>

// The replay's trackside view: cameras the game stands beside the course, one for each ring,
// each watching the flyer come up to its ring. The cameras are placed from the rings alone: beside
// the line into the ring (from the start, or from the ring before), most of the way along it, off
// to one side and a little up, above the sea, inside the sky dome and clear of the course's path.
// While the replay runs, the view shows the camera of the ring the flyer is approaching, but cuts
// from one camera to another no more often than once every minTicksBetweenCuts ticks, and always
// looks straight at the flyer.
class TracksideCameras {
public:
    // 1.5 s at GameState::ticksPerSecond.
    static constexpr int minTicksBetweenCuts = 90;

    // The rules every camera place keeps, where the course allows it at all.
    static constexpr float seaMargin = 3.0f;     // the lowest a camera stands: the sea is below y = 0
    static constexpr float domeMargin = 20.0f;   // how far inside the sky dome a camera stands at least
    static constexpr float pathClearance = 8.0f; // from every leg of the course's path and every ring

    explicit TracksideCameras(const Course& course);

    // One tick of the replay: the flyer's place and the ring it is approaching, from 0 (a value
    // past the last ring keeps the last ring's camera). Gives the camera transform as the bus
    // carries it: the focus eyeBehindFocus ahead of the eye, turned to look at the flyer.
    Transform follow(glm::vec3 flyer, int target);
    // The next call of follow() picks its camera at once, as the first one did.
    void restart();

    // Where each ring's camera stands, in the rings' order.
    const std::vector<glm::vec3>& places() const { return places_; }
    // The camera shown by the last follow(), 0 before the first; -1 for a course without rings.
    int currentCamera() const { return current_; }

private:
    Transform lookFrom(glm::vec3 eye, glm::vec3 flyer);

    std::vector<glm::vec3> places_;
    glm::vec3 fallbackPlace_{0.0f}; // for a course without rings: beside its start
    int current_ = -1;
    int ticksSinceCut_ = 0;
    bool cutPending_ = true; // the next follow() picks its camera without waiting
    // The last look, kept for a flyer at the camera or straight above or below it.
    glm::vec3 lastForward_{0.0f, 0.0f, 1.0f};
    glm::vec3 lastLeft_{1.0f, 0.0f, 0.0f};
};
