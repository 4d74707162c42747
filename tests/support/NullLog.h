#pragma once

#include <ostream>

// A log that keeps nothing, for a game (or a part of one) whose words no test reads: a stream
// without a buffer, so every write does nothing.
inline std::ostream& nullLog()
{
    static std::ostream none{nullptr};
    return none;
}
