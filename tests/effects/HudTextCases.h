#pragma once

#include "scene/HudValues.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

// The HUD's text in an 800 x 800 picture, in a few cases recorded in tests/effects/data: the test
// compares what the HUD draws with them, and scripts/record-hud-text.sh writes them anew.

namespace hudText {

constexpr int size = 800;

// RGB rows, bottom row first, as glReadPixels gives them.
using Rgb = std::vector<std::uint8_t>;

// The cases' names.
const std::vector<std::string>& cases();
// The case drawn by the real HUD over a plain blue in an offscreen target. Needs a current GL
// context.
Rgb draw(const std::string& name);

// The course list of the case "choosing-from-many", open or closed.
HudValues choosingFromMany(bool open);
// The values drawn the same way.
Rgb draw(const HudValues& values);

std::filesystem::path recorded(const std::string& name);
void save(const Rgb& rgb, const std::filesystem::path& path);
// Empty when the file is missing or not 800 x 800.
Rgb load(const std::filesystem::path& path);

} // namespace hudText
