#pragma once

#include "render/GpuTimer.h"

#include <chrono>
#include <memory>
#include <string>
#include <vector>

// Where a frame's GL time goes, pass by pass: the renderer opens a Span around each pass it
// draws, and a profiler (frame_bench) reads the medians. Spans may not overlap, and nothing else
// may time the GL while they run (the frame's own GpuTimer included): GL times one span at once.
class PassTimes {
    struct Pass;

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
        PassTimes* times = nullptr;
        Pass* timed = nullptr;
        std::chrono::steady_clock::time_point started;
    };

    struct Median {
        std::string pass;
        float milliseconds;    // on the GL
        float cpuMilliseconds; // issuing the pass's calls, on the processor
    };

    // Takes the results that have arrived; call after glFinish to have them all.
    void collect();
    // Each pass's median over the collected frames, in the order the passes were first seen.
    std::vector<Median> medians() const;
    // The pass whose span is open, or null between spans.
    const char* openPass() const { return open; }

private:
    struct Pass {
        std::string name;
        GpuTimer timer;
        std::vector<float> milliseconds;
        std::vector<float> cpuMilliseconds;
    };

    Pass& passOf(const char* pass);

    std::vector<std::unique_ptr<Pass>> passes;
    const char* open = nullptr;
};
