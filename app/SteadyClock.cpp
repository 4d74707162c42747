/*
 * Reduces the steady clock to a plain nanosecond count callers can subtract.
 */
#include "app/SteadyClock.h"

#include <chrono>

std::int64_t steadyNowNs()
{
    using namespace std::chrono;
    return duration_cast<nanoseconds>(steady_clock::now().time_since_epoch()).count();
}
