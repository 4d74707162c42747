#pragma once

#include "render/GpuTimer.h"

#include <memory>
#include <string>
#include <vector>

// Where a frame's GL time goes, pass by pass: the renderer opens a Span around each pass it
// draws, and a profiler (frame_bench) reads the medians. Spans may not overlap, and nothing else
// may time the GL while they run (the frame's own GpuTimer included): GL times one span at once.
class PassTimes {
public:
    // Times the GL work of its lifetime under `pass`; does nothing when `times` is null, as it
    // is in the game.
    class Span {
    public:
        Span(PassTimes* times, const char* pass);
        ~Span();
        Span(const Span&) = delete;
        Span& operator=(const Span&) = delete;

    private:
        GpuTimer* timer = nullptr;
    };

    struct Median {
        std::string pass;
        float milliseconds;
    };

    // Takes the results that have arrived; call after glFinish to have them all.
    void collect();
    // Each pass's median over the collected frames, in the order the passes were first seen.
    std::vector<Median> medians() const;

private:
    struct Pass {
        std::string name;
        GpuTimer timer;
        std::vector<float> milliseconds;
    };

    GpuTimer& timerOf(const char* pass);

    std::vector<std::unique_ptr<Pass>> passes;
};
