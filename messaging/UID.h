#pragma once

#include <cstdint>
#include <functional>

// Names an actor or a pipeline for the whole run.
class UID {
public:
    std::int32_t value = 0;

    friend bool operator==(UID, UID) = default;
};

template <>
struct std::hash<UID> {
    std::size_t operator()(UID uid) const noexcept
    {
        return std::hash<std::uint32_t>{}(static_cast<std::uint32_t>(uid.value));
    }
};
