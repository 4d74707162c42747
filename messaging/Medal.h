#pragma once

#include <cstdint>

// The medals of a course with an author time, from none up.
enum class Medal : std::uint8_t {
    None,
    Bronze,
    Silver,
    Gold,
    Author
};

// As the console writes it: "none", "bronze", "silver", "gold", "author".
constexpr const char* medalName(Medal medal)
{
    switch (medal) {
    case Medal::Bronze: return "bronze";
    case Medal::Silver: return "silver";
    case Medal::Gold: return "gold";
    case Medal::Author: return "author";
    case Medal::None: break;
    }
    return "none";
}
