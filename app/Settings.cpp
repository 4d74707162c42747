#include "app/Settings.h"

#include "render/RenderScaleController.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <numbers>
#include <ostream>
#include <sstream>

namespace {

constexpr long maxWindowSize = 16384;   // beyond any display; larger sizes end in X errors
constexpr long maxRefreshRate = 100000; // keeps the rate an int

template <typename T>
std::string text(T value)
{
    std::ostringstream out;
    out << value;
    return out.str();
}

// One line naming the key, the value the file gave and the default that replaces it.
void reportDefault(std::ostream& log, const INIReader& reader, const char* section, const char* key, const char* rule,
                   const std::string& fallback)
{
    log << "Setting " << section << "." << key << " = " << reader.Get(section, key, "") << " " << rule << "; using "
        << fallback << " instead." << std::endl;
}

int readWindowSize(const INIReader& reader, const char* key, int fallback, std::ostream& log)
{
    const long value = reader.GetInteger("window", key, fallback);
    if (value >= 1 && value <= maxWindowSize)
        return static_cast<int>(value);
    reportDefault(log, reader, "window", key, "is not between 1 and 16384", text(fallback));
    return fallback;
}

int readRefreshRate(const INIReader& reader, int fallback, std::ostream& log)
{
    const long value = reader.GetInteger("window", "refresh_rate", fallback);
    if (value >= 1 && value <= maxRefreshRate)
        return static_cast<int>(value);
    const char* rule = value < 1 ? "is not a rate above 0" : "is above the highest rate of 100000";
    reportDefault(log, reader, "window", "refresh_rate", rule, text(fallback));
    return fallback;
}

// "auto" (any case) or absent: nothing. A number from 0.25 to 1: that scale.
std::optional<float> readRenderScale(const INIReader& reader, std::ostream& log)
{
    std::string value = reader.Get("window", "render_scale", "auto");
    std::transform(value.begin(), value.end(), value.begin(), [](unsigned char c) { return std::tolower(c); });
    if (value == "auto")
        return std::nullopt;
    char* end = nullptr;
    const double scale = std::strtod(value.c_str(), &end);
    if (!value.empty() && *end == '\0' && scale >= RenderScaleController::minScale &&
        scale <= RenderScaleController::maxScale)
        return static_cast<float>(scale);
    reportDefault(log, reader, "window", "render_scale", "is not auto or a scale from 0.25 to 1", "auto");
    return std::nullopt;
}

// The checks look at the float the game keeps, not the double the file gave: 1e-50 rounds to 0 and
// 179.999999999 to 180, 1e39 to infinity.
float readFov(const INIReader& reader, float fallback, std::ostream& log)
{
    const float value = static_cast<float>(reader.GetReal("camera", "fov", fallback));
    if (value > 0.0f && value < 180.0f)
        return value;
    reportDefault(log, reader, "camera", "fov", "is not between 0 and 180 degrees", text(fallback));
    return fallback;
}

// near must be above 0 and far above near; a bad pair falls back to both defaults.
void readClipPlanes(const INIReader& reader, Settings& settings, std::ostream& log)
{
    const Settings defaults;
    const float near = static_cast<float>(reader.GetReal("camera", "near", defaults.near));
    const float far = static_cast<float>(reader.GetReal("camera", "far", defaults.far));
    settings.near = defaults.near;
    if (near > 0.0f && std::isfinite(near))
        settings.near = near;
    else
        reportDefault(log, reader, "camera", "near", "is not a distance above 0", text(defaults.near));
    if (far > settings.near && std::isfinite(far)) {
        settings.far = far;
    } else {
        reportDefault(log, reader, "camera", "far", "is not a distance beyond camera.near",
                      "near " + text(defaults.near) + " and far " + text(defaults.far));
        settings.near = defaults.near;
        settings.far = defaults.far;
    }
}

// An infinite or NaN exposure turns the whole picture white or black; 0 is dark but valid.
float readBrightness(const INIReader& reader, float fallback, std::ostream& log)
{
    const float value = static_cast<float>(reader.GetReal("camera", "brightness", fallback));
    if (value >= 0.0f && std::isfinite(value))
        return value;
    reportDefault(log, reader, "camera", "brightness", "is not an exposure of 0 or above", text(fallback));
    return fallback;
}

// A switch the reader understands (true, yes, on, 1 or false, no, off, 0, in any case), or absent.
bool readSwitch(const INIReader& reader, const char* section, const char* key, bool fallback, std::ostream& log)
{
    if (!reader.HasValue(section, key))
        return fallback;
    const bool value = reader.GetBoolean(section, key, true);
    if (value == reader.GetBoolean(section, key, false))
        return value;
    reportDefault(log, reader, section, key, "is not true or false", fallback ? "true" : "false");
    return fallback;
}

// The [game] section: what the game offers besides the window and the picture.
void readGameOptions(const INIReader& reader, Settings& settings, std::ostream& log)
{
    settings.ghost = reader.GetBoolean("game", "ghost", settings.ghost);
    settings.guide = readSwitch(reader, "game", "guide", settings.guide, log);
}

// A factor or a share within [low, high]; anything else (a word, NaN) is reported.
double readBounded(const INIReader& reader, const char* key, double fallback, double low, double high, const char* rule,
                   std::ostream& log)
{
    if (!reader.HasValue("input", key))
        return fallback;
    const std::string written = reader.Get("input", key, "");
    char* end = nullptr;
    const double value = std::strtod(written.c_str(), &end);
    if (!written.empty() && *end == '\0' && value >= low && value <= high)
        return value;
    reportDefault(log, reader, "input", key, rule, text(fallback));
    return fallback;
}

// The [input] section: the mouse's feel and the gamepad's dead zone.
void readInput(const INIReader& reader, Controls& controls, std::ostream& log)
{
    controls.mouseSensitivity = readBounded(reader, "mouse_sensitivity", controls.mouseSensitivity, 0.1, 10.0,
                                            "is not a factor from 0.1 to 10", log);
    controls.invertPitch = readSwitch(reader, "input", "invert_pitch", controls.invertPitch, log);
    controls.gamepadDeadzone = readBounded(reader, "gamepad_deadzone", controls.gamepadDeadzone, 0.0, 0.9,
                                           "is not a share from 0 to 0.9", log);
}

// The [audio] section: 0 is silent, 1 plays the sounds as they were made. A value that is not a
// number at all ("loud") is reported too, not silently taken as the default.
float readVolume(const INIReader& reader, float fallback, std::ostream& log)
{
    const std::string value = reader.Get("audio", "volume", "");
    if (value.empty())
        return fallback;
    char* end = nullptr;
    const float volume = std::strtof(value.c_str(), &end);
    if (*end == '\0' && volume >= 0.0f && volume <= 1.0f)
        return volume;
    reportDefault(log, reader, "audio", "volume", "is not a volume from 0 to 1", text(fallback));
    return fallback;
}

} // namespace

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
    settings.width = readWindowSize(reader, "width", settings.width, log);
    settings.height = readWindowSize(reader, "height", settings.height, log);
    settings.refreshRate = readRefreshRate(reader, settings.refreshRate, log);
    settings.fullscreen = reader.GetBoolean("window", "fullscreen", false);
    settings.title = reader.Get("window", "title", settings.title);
    settings.renderScale = readRenderScale(reader, log);
    settings.fov = readFov(reader, settings.fov, log);
    readClipPlanes(reader, settings, log);
    settings.brightness = readBrightness(reader, settings.brightness, log);
    readGameOptions(reader, settings, log);
    settings.volume = readVolume(reader, settings.volume, log);
    readInput(reader, settings.controls, log);
    settings.controls.keys = readKeyBindings(reader, log);
    return settings;
}
