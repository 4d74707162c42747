#pragma once

#include <cstdint>

// Nanoseconds on the monotonic clock (arbitrary epoch, never goes backwards).
std::int64_t steadyNowNs();
