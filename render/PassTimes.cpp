/*
 * Gathers GL and processor times for named passes and reduces them to medians. A Span starts both
 * clocks when built and stops them when destroyed: the processor time is stored at once, while the
 * GL time waits in the pass's timer until collect() moves it over. medians() sees only what has
 * been stored by then.
 */
#include "render/PassTimes.h"

#include <algorithm>

namespace {

float medianOf(std::vector<float> values)
{
    std::sort(values.begin(), values.end());
    // An even count takes the upper middle: 4 values give index 2, the third smallest.
    return values.empty() ? 0.0f : values[values.size() / 2];
}

} // namespace

PassTimes::Span::Span(PassTimes* passTimes, const char* pass) : times{passTimes}
{
    if (!times)
        return;
    timed = &times->passOf(pass);
    timed->timer.begin(0.0f);
    times->open = pass;
    started = std::chrono::steady_clock::now();
}

PassTimes::Span::~Span()
{
    if (!times)
        return;
    const std::chrono::duration<float, std::milli> cpu = std::chrono::steady_clock::now() - started;
    timed->cpuMilliseconds.push_back(cpu.count());
    timed->timer.end();
    times->open = nullptr;
}

PassTimes::Pass& PassTimes::passOf(const char* pass)
{
    const auto known = std::find_if(passes.begin(), passes.end(), [pass](const auto& p) { return p->name == pass; });
    if (known != passes.end())
        return **known;
    // Each Pass has its own allocation, so the pointer a Span holds stays valid when the vector
    // grows.
    passes.push_back(std::make_unique<Pass>(Pass{pass, GpuTimer{}, {}, {}}));
    return *passes.back();
}

void PassTimes::collect()
{
    for (const auto& pass : passes)
        while (const std::optional<GpuTimer::Span> span = pass->timer.takeResult())
            pass->milliseconds.push_back(span->milliseconds);
}

std::vector<PassTimes::Median> PassTimes::medians() const
{
    std::vector<Median> result;
    for (const auto& pass : passes)
        result.push_back({pass->name, medianOf(pass->milliseconds), medianOf(pass->cpuMilliseconds)});
    return result;
}
