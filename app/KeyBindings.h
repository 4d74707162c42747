#pragma once

#include <array>
#include <cstddef>
#include <iosfwd>
#include <string>
#include <vector>

class INIReader;

// What a key can do. Thrust and brake also fly the free camera forward and back; the camera's
// moves act only while it flies, the list's while the course list shows, and the replay's while a
// replay shows.
enum class Action {
    FreeCamera,
    DebugGeometry,
    Thrust,
    Brake,
    Reset,
    Help,
    Pause,
    Mute,
    Courses,
    Quit,
    CameraLeft,
    CameraRight,
    CameraUp,
    CameraDown,
    ListUp,
    ListDown,
    ListChoose,
    Replay,
    ReplayFaster,
    ReplaySlower,
    ReplayBack,
    ReplayForward,
    ReplayCamera,
};
inline constexpr std::size_t actionCount = static_cast<std::size_t>(Action::ReplayCamera) + 1;

// An action's row: its entry in the settings' [keys] section, its default key (a GLFW key code)
// and what the help text says it does (empty: the row has no help line of its own).
struct ActionInfo {
    Action action;
    const char* setting;
    int defaultKey;
    const char* help;
};

// Every action in the order of the help text; the one table the settings, the input step and the
// help text read.
const std::array<ActionInfo, actionCount>& actionTable();

// One key per action, no key for two actions that act at the same time (a key of the course list
// may also fly); starts with every default.
class KeyBindings {
public:
    KeyBindings();

    int key(Action action) const { return keys[static_cast<std::size_t>(action)]; }
    void bind(Action action, int key) { keys[static_cast<std::size_t>(action)] = key; }
    std::string name(Action action) const; // as the settings name it: "W", "Left Shift"

private:
    std::array<int, actionCount> keys{};
};

// The [keys] section, an entry per action named as in actionTable. A name that is not a key, or a
// key that another action has too, is reported on `log` naming the entry and the value, and the
// entry keeps its default.
KeyBindings readKeyBindings(const INIReader& reader, std::ostream& log);

// The help text's lines for these keys, the help key's own aside (the HUD's top line names it).
std::vector<std::string> helpLines(const KeyBindings& keys);
// The help text's lines while a replay shows: its own keys.
std::vector<std::string> replayHelpLines(const KeyBindings& keys);
