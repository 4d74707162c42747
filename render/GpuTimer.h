#pragma once

#include "render/GlName.h"

#include <array>
#include <optional>

// Measures how long the GL work between begin() and end() takes to execute, with GL_TIME_ELAPSED
// queries read back a frame or more later, so that measuring never waits for the GL. A few
// queries are in flight at once; when all are, a frame goes unmeasured.
class GpuTimer {
public:
    GpuTimer(); // needs a current GL context

    struct Span {
        float milliseconds;
        float label; // as given to begin()
    };

    // `label` comes back with the span's time: what the caller needs to know of what was drawn.
    void begin(float label);
    void end();
    // The oldest measured span whose result has arrived, once each; nothing while none has.
    // Never waits.
    std::optional<Span> takeResult();

private:
    static constexpr int slots = 4;
    std::array<GlQuery, slots> queries;
    std::array<float, slots> labels{};
    int oldest = 0;   // the slot that was ended first among those not yet read
    int inFlight = 0; // ended and not yet read
    bool running = false;
};
