#include "render/PassTimes.h"

#include <algorithm>

PassTimes::Span::Span(PassTimes* times, const char* pass)
{
    if (!times)
        return;
    timer = &times->timerOf(pass);
    timer->begin(0.0f);
}

PassTimes::Span::~Span()
{
    if (timer)
        timer->end();
}

GpuTimer& PassTimes::timerOf(const char* pass)
{
    const auto known = std::find_if(passes.begin(), passes.end(), [pass](const auto& p) { return p->name == pass; });
    if (known != passes.end())
        return (*known)->timer;
    passes.push_back(std::make_unique<Pass>(Pass{pass, GpuTimer{}, {}}));
    return passes.back()->timer;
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
    for (const auto& pass : passes) {
        std::vector<float> sorted = pass->milliseconds;
        std::sort(sorted.begin(), sorted.end());
        result.push_back({pass->name, sorted.empty() ? 0.0f : sorted[sorted.size() / 2]});
    }
    return result;
}
