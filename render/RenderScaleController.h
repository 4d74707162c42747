#pragma once

// Chooses the render scale that holds the frame rate, from the measured time of the frames' GL
// work. Pure: it sees only the times it is fed.
//
// A frame costs a fixed part (the stretch over the window, the sharpening, the vertices, the
// draws, the HUD) plus a part that grows with the pixels drawn: t = fixed + scaled * scale^2.
// Each move of the scale gives two points of that line, the frames just before and just after
// it, close enough in time to share the load. The fixed part of each such line joins the one in
// use, weighed by how far apart the two scales are and how many frames each point averages.
// Until the first move there is none, as if all of the cost scaled: that never foresees a step
// up cheaper than it is, and a first drop that lands too high is corrected by the frames after. Predictions
// start from the time measured at the current scale and add or take away only the scaled part,
// so a heavier or a lighter view counts at once.
//
// The marks are shares of the frame time, apart by more than a tenth of noise on a frame:
// - late: after `lateFrames` frames in a row over `lateShare` it drops at once to where the
//   cheapest of them would cost `aimShare`; the first `fitFrames` frames there say where it
//   landed, and one more move corrects a landing over the aim.
// - near late: `earlyFrames` frames, late ones aside, averaging over `nearLateShare`: down to
//   where they would cost `climbShare`.
// - early: `earlyFrames` frames in a row under `climbShare` averaging under `earlyShare` (or
//   under the aim, in the first run after a drop) start a climb to where frames cost
//   `climbShare`: steps of at most `stepUp`, each after such a run, until less than `minStepUp`
//   is left or a frame goes over the climb mark.
// - a step up found late at once leaves a ceiling: later climbs go at most halfway to it until
//   the frames get a tenth cheaper, so a load the line does not describe cannot make it climb
//   and drop again and again.
// A load that keeps up at 1 never moves it.
class RenderScaleController {
public:
    static constexpr float minScale = 0.25f;
    static constexpr float maxScale = 1.0f;
    static constexpr float lateShare = 0.9f;
    static constexpr float aimShare = 0.75f;
    static constexpr float climbShare = 0.77f;
    static constexpr float earlyShare = 0.63f;
    static constexpr float nearLateShare = 0.83f;
    static constexpr float stepUp = 1.1f;
    static constexpr float minStepUp = 1.02f;
    static constexpr int lateFrames = 3;
    static constexpr int earlyFrames = 30;
    // Frames at a new scale whose average, with the last measure at the scale before, gives the
    // fixed part.
    static constexpr int fitFrames = 20;
    // At most this share of a measured frame counts as fixed: some cost always scales.
    static constexpr float maxFixedShare = 0.8f;

    // frameTimeMs: the time one frame may take (1000 / refresh rate), above 0.
    explicit RenderScaleController(float frameMs);

    // One frame's measured GL work and the scale it was drawn at; returns the scale for the next
    // frame. Times arrive a few frames late: those of frames drawn at another scale than the
    // current one say nothing about it and are passed over.
    float update(float workMs, float drawnScale);
    float scale() const { return current; }
    // The fixed part of a frame learnt so far, in ms (0 until the scale has moved).
    float fixedMs() const { return fixed; }

private:
    void countLate(float workMs);
    void countEarly(float workMs);
    void countSteady(float workMs);
    void settle();
    void climbToward(float averageMs, float sumMs);
    bool climbTo(float newScale, float sumMs);
    bool moveTo(float newScale, float sumMs, int frames);
    void learn();
    float predictMs(float measuredMs, float toScale) const;
    float scaleCosting(float measuredMs, float goalMs) const;

    float frameTimeMs;
    float current = maxScale;
    float fixed = 0.0f;
    float fixedSureness = 0.0f; // how much the lines learnt so far weigh
    int lateCount = 0;
    float leastLateMs = 0.0f; // the cheapest of the late frames in a row
    float lateSumMs = 0.0f;   // and their sum
    int earlyCount = 0;
    float earlySumMs = 0.0f; // of the early frames in a row
    int steadyCount = 0;     // frames that were not late since the last look at them
    float steadySumMs = 0.0f;
    // The frames at the current scale since it was chosen, and the measure at the scale before,
    // until they have given the fixed part (previousScale 0: nothing to learn).
    float sinceMoveSumMs = 0.0f;
    int sinceMoveCount = 0;
    float previousScale = 0.0f;
    float previousMs = 0.0f;
    int previousCount = 0;
    bool dropped = false; // the current scale was reached by a drop, fitFrames ago at most
    bool firstRunAfterDrop = false;
    bool climbed = false;  // the current scale was reached by a step up, fitFrames ago at most
    bool climbing = false; // toward the climb mark, by more steps
    // The scale a step up found late, the scale it came from and what frames cost there.
    float ceilingScale = 0.0f; // 0: none
    float ceilingBaseScale = 0.0f;
    float ceilingBaseMs = 0.0f;
};
