#pragma once

// Chooses the render scale that holds the frame rate, from the measured time of the frames' GL
// work. Pure: it sees only the times it is fed.
//
// The cost of a frame grows with the pixels drawn, about scale squared. A frame is late when its
// work takes more than `lateShare` of the frame time; after `lateFrames` late frames in a row the
// scale drops at once to where the least late of them would have cost `aimShare` of the frame
// time. After `earlyFrames` frames in a row under `earlyShare` it rises by `stepUp`, which at a
// cost of scale squared stays below the late mark (earlyShare * stepUp^2 < lateShare): the band
// between the two marks is where it settles, and a load that keeps up at 1 never moves it.
class RenderScaleController {
public:
    static constexpr float minScale = 0.25f;
    static constexpr float maxScale = 1.0f;
    static constexpr float lateShare = 0.9f;
    static constexpr float aimShare = 0.75f;
    static constexpr float earlyShare = 0.65f;
    static constexpr float stepUp = 1.1f;
    static constexpr int lateFrames = 3;
    static constexpr int earlyFrames = 30;

    // frameTimeMs: the time one frame may take (1000 / refresh rate), above 0.
    explicit RenderScaleController(float frameMs);

    // One frame's measured GL work and the scale it was drawn at; returns the scale for the next
    // frame. Times arrive a few frames late: those of frames drawn at another scale than the
    // current one say nothing about it and are passed over.
    float update(float workMs, float drawnScale);
    float scale() const { return current; }

private:
    void stepDown();

    float frameTimeMs;
    float current = maxScale;
    int lateCount = 0;
    int earlyCount = 0;
    float leastLateMs = 0.0f; // the cheapest of the late frames in a row
};
