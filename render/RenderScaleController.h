#pragma once

// Chooses the render scale that holds the frame rate, from the measured time of the frames' GL
// work. Pure: it sees only the times it is fed.
//
// A frame costs a fixed part (the stretch over the window, the sharpening, the HUD) plus a part
// growing with the pixels drawn: t = fixed + scaled * s^2. The line is fitted by least squares to
// the recent frames, older ones weighing less and less, once they span scales far enough apart;
// it starts again at a change of load. Until the first line all of the cost counts as scaled. A
// prediction starts from what the current scale measures and lets the part of it over the fixed
// part grow or shrink with s^2, so a heavier or a lighter view counts at once.
// - `lateFrames` frames in a row over `lateShare` of the frame time: down at once to where the
//   cheapest of them would cost `aimShare`.
// - every `runFrames` frames, a late one counting as just late: if their average is off the aim
//   by more than `landedSlack` of it in the first run after a move, or `restSlack` later, to
//   where it would cost `aimShare`, up by at most `stepUp`. The first run checks where a move
//   landed; later ones move only for a change of load, not for the noise on an average.
// At full scale only late frames move it.
//
// Not every load follows the line, and two memories keep such loads from moving it again and
// again. Each comes from the last run: its scale and its average.
// - A hitch: a few frames far dearer, then the load as before. The first run after a move down
//   tells it from a change of load: if its frames cost what the last run foretells here, nearer
//   that than the aim the move was for, the load is the one that run measured, and it goes back
//   to that run's scale at once, if that run fitted the aim.
// - A cliff: a cost that jumps above some scale (a pass that turns on, a cache that stops
//   fitting). A step up found over the aim by its first run, or late, leaves a ceiling there,
//   with the extra the frames cost over what the run before foretold. Climbs then stop a step
//   (`stepUp`) under it, so under where that step came from, until the frames foretell that a
//   frame at the ceiling would cost no more than the aim even with the extra: the load is
//   lighter, and the ceiling is forgotten. A cliff the line cannot see costs a step or two into
//   it, not two a second.
class RenderScaleController {
public:
    static constexpr float minScale = 0.25f;
    static constexpr float maxScale = 1.0f;
    // The GL time of a frame as the software renderer reports it spans the waits of the thread
    // that issues it too, and runs beside the next frame's work: with these marks the resting
    // start view still swaps 60 frames a second at 60 Hz (bench/start_view.sh) while its frames
    // measure 12.5 to 17 ms. The aim keeps a tenth of noise on a frame under the late mark.
    static constexpr float lateShare = 1.05f;
    static constexpr float aimShare = 0.9f;
    static constexpr float landedSlack = 0.02f;
    static constexpr float restSlack = 0.07f;
    static constexpr float stepUp = 1.1f;
    static constexpr int lateFrames = 3;
    static constexpr int runFrames = 30;
    // What a frame weighs in the fit one frame later: about the last hundred frames count.
    static constexpr double fitDecay = 0.98;
    // The least variance of scale^2 over the fitted frames, as a share of its mean squared, that
    // makes a line of them: about that of two scales 7 % apart with as many frames at each.
    static constexpr double minSpread = 0.005;
    // At most this share of a measured frame counts as fixed: some cost always scales.
    static constexpr float maxFixedShare = 0.8f;

    // frameMs: the time one frame may take (1000 / refresh rate), above 0.
    explicit RenderScaleController(float frameMs);

    // One frame's measured GL work and the scale it was drawn at; returns the scale for the next
    // frame. Times arrive a few frames late: those of frames drawn at another scale than the
    // current one say nothing about it and are passed over.
    float update(float workMs, float drawnScale);
    float scale() const { return current; }
    // The fixed part of a frame from the last line fitted, in ms (0 before the first).
    float fixedMs() const { return fixed; }

private:
    void fit(float workMs);
    bool dropIfLate(float workMs);
    void countRun(float workMs);
    bool returnAfterHitch(float averageMs);
    bool moveAfterRun(float averageMs);
    float climbLimit(float averageMs);
    bool steppedUp() const;
    void setCeiling(float measuredMs);
    void restartFit(float sumMs, int frames);
    void moveTo(float newScale);
    float costAt(float measuredMs, float fromScale, float toScale) const;
    float scaleCosting(float measuredMs, float goalMs) const;

    float frameTimeMs;
    float current = maxScale;
    // Sums over the fitted frames, each weighed by fitDecay to the power of its age: of the
    // weights, x = scale^2, y = ms, x^2 and x*y.
    double weight = 0.0;
    double sumX = 0.0;
    double sumY = 0.0;
    double sumXX = 0.0;
    double sumXY = 0.0;
    float fixed = 0.0f;            // ms, of the last line fitted
    int lateCount = 0;             // late frames in a row
    float leastLateMs = 0.0f;      // and the cheapest of them
    float lateSumMs = 0.0f;        // and their sum
    int runCount = 0;              // frames since the last move or run
    float runSumMs = 0.0f;         // and their sum
    bool landed = false;           // a run has checked the last move
    float lastRunScale = maxScale; // the scale of the last run
    float lastRunMs = 0.0f;        // and its average (0: none yet)
    float ceilingScale = 0.0f;     // a scale a step up found dearer than foretold (0: none)
    float ceilingExtraMs = 0.0f;   // and by how much
};
