#include "app/Settings.h"

#include "app/SettingGiven.h"
#include "app/SettingsTable.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <numbers>
#include <ostream>
#include <sstream>

namespace {

using Row = SettingsTable::Row;

// Where the values come from: the file's reader, and the log its reports go to.
struct Source {
    const INIReader& reader;
    std::ostream& log;
};

// One line naming the key, the value the file gave and the value that replaces it.
void reportDefault(std::ostream& log, const Row& row, const std::string& value, const char* rule,
                   const std::string& fallback)
{
    log << "Setting " << row.section << "." << row.key << " = " << value << " " << rule << "; using " << fallback
        << " instead." << std::endl;
}

std::string lowered(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

bool inBounds(const Row& row, double value)
{
    return row.open ? value > row.low && value < row.high : value >= row.low && value <= row.high;
}

// As the reader reads whole numbers: the number the text starts with, decimal or hex ("0x3C").
std::optional<long> integerOf(const std::string& text)
{
    char* end = nullptr;
    const long value = std::strtol(text.c_str(), &end, 0);
    if (end == text.c_str())
        return std::nullopt;
    return value;
}

std::optional<int> integerIn(const Row& row, const std::string& text)
{
    const std::optional<long> value = integerOf(text);
    if (!value || !inBounds(row, static_cast<double>(*value)))
        return std::nullopt;
    return static_cast<int>(*value);
}

// As whole numbers are read: the number the text starts with ("75deg" is 75), finite and within
// the bounds both as written and as the float the game may keep: 1e-50 rounds to 0, 179.999999999
// to 180 and 1e39 to infinity.
std::optional<double> numberIn(const Row& row, const std::string& text)
{
    char* end = nullptr;
    const double value = std::strtod(text.c_str(), &end);
    const auto kept = static_cast<float>(value);
    if (end == text.c_str() || !std::isfinite(kept) || !inBounds(row, value) || !inBounds(row, kept))
        return std::nullopt;
    return value;
}

std::optional<float> floatIn(const Row& row, const std::string& text)
{
    const std::optional<double> value = numberIn(row, text);
    if (!value)
        return std::nullopt;
    return static_cast<float>(*value);
}

// The words taken for a switch: true, yes, on, 1 and their opposites, whatever their case.
std::optional<bool> switchOf(const Row&, const std::string& text)
{
    const std::string word = lowered(text);
    if (word == "true" || word == "yes" || word == "on" || word == "1")
        return true;
    if (word == "false" || word == "no" || word == "off" || word == "0")
        return false;
    return std::nullopt;
}

std::optional<std::string> textOf(const Row&, const std::string& text)
{
    return text;
}

// "auto" is nothing: the scale is chosen every frame.
std::optional<std::optional<float>> scaleIn(const Row& row, const std::string& text)
{
    if (lowered(text) == "auto")
        return std::optional<float>{};
    if (const std::optional<float> scale = floatIn(row, text))
        return scale;
    return std::nullopt;
}

const char* ruleFor(const Row& row, const std::string& value)
{
    const std::optional<long> number = integerOf(value);
    if (row.ruleAbove && number && static_cast<double>(*number) > row.high)
        return row.ruleAbove;
    return row.rule;
}

// The value the file gives the key where `parse` takes it; otherwise, reported if given, the
// table's default.
template <typename T>
T read(const Source& in, const char* section, const char* key,
       std::optional<T> (*parse)(const Row&, const std::string&))
{
    const Row& row = SettingsTable::row(section, key);
    if (const std::optional<std::string> value = settingGiven(in.reader, section, key, in.log)) {
        if (const std::optional<T> parsed = parse(row, *value))
            return *parsed;
        reportDefault(in.log, row, *value, ruleFor(row, *value), row.fallback);
    }
    return parse(row, row.fallback).value();
}

// far must be beyond near; a bad far falls back to both defaults.
void readClipPlanes(const Source& in, Settings& settings)
{
    settings.near = read(in, "camera", "near", floatIn);
    const Row& row = SettingsTable::row("camera", "far");
    const std::optional<std::string> value = settingGiven(in.reader, "camera", "far", in.log);
    const std::optional<float> far = floatIn(row, value.value_or(row.fallback));
    if (far && *far > settings.near) {
        settings.far = *far;
        return;
    }
    const Row& near = SettingsTable::row("camera", "near");
    reportDefault(in.log, row, value.value_or(""), row.rule, "near " + near.fallback + " and far " + row.fallback);
    settings.near = floatIn(near, near.fallback).value();
    settings.far = floatIn(row, row.fallback).value();
}

// The [input] and [keys] sections.
void readControls(const Source& in, Controls& controls)
{
    controls.mouseSensitivity = read(in, "input", "mouse_sensitivity", numberIn);
    controls.invertPitch = read(in, "input", "invert_pitch", switchOf);
    controls.gamepadDeadzone = read(in, "input", "gamepad_deadzone", numberIn);
    controls.keys = readKeyBindings(in.reader, in.log);
}

void readAll(const Source& in, Settings& settings)
{
    settings.width = read(in, "window", "width", integerIn);
    settings.height = read(in, "window", "height", integerIn);
    settings.refreshRate = read(in, "window", "refresh_rate", integerIn);
    settings.fullscreen = read(in, "window", "fullscreen", switchOf);
    settings.title = read(in, "window", "title", textOf);
    settings.renderScale = read(in, "window", "render_scale", scaleIn);
    settings.fov = read(in, "camera", "fov", floatIn);
    readClipPlanes(in, settings);
    settings.brightness = read(in, "camera", "brightness", floatIn);
    settings.ghost = read(in, "game", "ghost", switchOf);
    settings.guide = read(in, "game", "guide", switchOf);
    settings.hints = read(in, "game", "hints", switchOf);
    settings.course = read(in, "game", "course", textOf);
    settings.volume = read(in, "audio", "volume", floatIn);
    readControls(in, settings.controls);
}

} // namespace

Settings::Settings()
{
    const INIReader empty{"", 0};
    std::ostringstream silent;
    readAll(Source{empty, silent}, *this);
}

float Settings::fovRadians() const
{
    return fov * std::numbers::pi_v<float> / 180.0f;
}

float Settings::frameTime() const
{
    return 1000.0f / static_cast<float>(refreshRate);
}

INIReader openSettingsFile(const std::string& absolutePath, std::ostream& log)
{
    // A FIFO would block the reader forever and a directory reads as an empty file:
    // only a regular file is read.
    std::error_code error;
    if (std::filesystem::is_regular_file(absolutePath, error)) {
        INIReader reader{absolutePath};
        if (reader.ParseError() >= 0)
            return reader;
    }
    log << "ERROR: Failed to load '" << absolutePath << "'. Using default values instead." << std::endl;
    return INIReader{"", 0};
}

Settings readSettings(const INIReader& reader, std::ostream& log)
{
    Settings settings;
    readAll(Source{reader, log}, settings);
    return settings;
}
