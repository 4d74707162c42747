// Arbitrary text as the settings file: whatever it holds, the values that reach the window, the
// camera, the controls and the sound are usable ones, and every report is one line of its own.
#include "Require.h"
#include "ScratchFile.h"

#include "app/Settings.h"

#include <cmath>
#include <cstdlib>
#include <sstream>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static ScratchFile file{"settings.ini"};
    std::ostringstream log;
    const INIReader reader = openSettingsFile(file.write(data, size).string(), log);
    const Settings settings = readSettings(reader, log);
    require(settings.width >= 1 && settings.width <= 16384);
    require(settings.height >= 1 && settings.height <= 16384);
    require(settings.refreshRate >= 1);
    require(std::isfinite(settings.frameTime()) && settings.frameTime() > 0.0f);
    require(settings.fov > 0.0f && settings.fov < 180.0f && std::isfinite(std::tan(settings.fovRadians() / 2)));
    require(settings.near > 0.0f && std::isfinite(settings.near));
    require(settings.far > settings.near && std::isfinite(settings.far));
    require(settings.brightness >= 0.0f && std::isfinite(settings.brightness));
    require(settings.volume >= 0.0f && settings.volume <= 1.0f);
    require(settings.controls.mouseSensitivity >= 0.1 && settings.controls.mouseSensitivity <= 10.0);
    require(settings.controls.gamepadDeadzone >= 0.0 && settings.controls.gamepadDeadzone <= 0.9);
    std::istringstream lines{log.str()};
    for (std::string line; std::getline(lines, line);)
        require(line.starts_with("Setting ") || line.starts_with("ERROR: Failed to load '"));
    return 0;
}
