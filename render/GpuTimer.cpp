/*
 * Times GL work with a ring of queries: begin() and end() fill slots at the tail and takeResult()
 * empties them from the head, so spans come back in the order they were measured.
 */
#include "render/GpuTimer.h"

GpuTimer::GpuTimer()
{
    for (GlQuery& query : queries)
        query = GlQuery::create();
}

void GpuTimer::begin(float label)
{
    if (inFlight == slots)
        return; // every query still pending: this span goes unmeasured
    // With oldest 3 and two in flight, (3 + 2) % 4 gives slot 1.
    const int slot = (oldest + inFlight) % slots;
    labels[slot] = label;
    glBeginQuery(GL_TIME_ELAPSED, queries[slot].get());
    running = true;
}

void GpuTimer::end()
{
    // When begin() found no free slot, no query was started to end.
    if (!running)
        return;
    glEndQuery(GL_TIME_ELAPSED);
    running = false;
    ++inFlight;
}

std::optional<GpuTimer::Span> GpuTimer::takeResult()
{
    if (inFlight == 0)
        return std::nullopt;
    const GLuint query = queries[oldest].get();
    GLint available = GL_FALSE;
    glGetQueryObjectiv(query, GL_QUERY_RESULT_AVAILABLE, &available);
    // Asking for GL_QUERY_RESULT before it is available would block.
    if (available != GL_TRUE)
        return std::nullopt;
    GLuint64 nanoseconds = 0;
    glGetQueryObjectui64v(query, GL_QUERY_RESULT, &nanoseconds);
    const Span span{static_cast<float>(static_cast<double>(nanoseconds) / 1e6), labels[oldest]};
    oldest = (oldest + 1) % slots;
    --inFlight;
    return span;
}
