#pragma once

#include <cstdlib>

// A property every input must keep; a break ends the run as a crash, which libFuzzer reports and
// saves.
inline void require(bool holds)
{
    if (!holds)
        std::abort();
}
