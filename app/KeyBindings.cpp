#include "app/KeyBindings.h"

#include "app/KeyNames.h"
#include "app/SettingGiven.h"

#include <GLFW/glfw3.h>
#include <INIReader.h>

#include <optional>
#include <ostream>

namespace {

// Lines about keys the table does not hold: the mouse and the gamepad's fixed layout.
constexpr const char* mouseLine = "Mouse: rotate";
constexpr const char* gamepadLines[] = {"Gamepad: left stick rotate, RT / LT speed, Y reset",
                                        "Gamepad: X debug camera, Back help, Start pause, RB replay"};

void reportKey(std::ostream& log, const char* setting, const std::string& value, const std::string& rule, Action action)
{
    log << "Setting keys." << setting << " = " << value << " " << rule << "; using "
        << keyNameOf(actionTable()[static_cast<std::size_t>(action)].defaultKey) << " instead." << std::endl;
}

// Where an action acts: in flight (playing or paused), in the course list, in a replay watched
// from the chase or a trackside camera, in a replay whose free camera flies (its speed and scrub
// keys rest then, and the flying keys fly the camera).
enum Where : unsigned {
    Flight = 1,
    List = 2,
    Watching = 4,
    FreeReplay = 8
};

unsigned whereActs(Action action)
{
    switch (action) {
    case Action::DebugGeometry:
    case Action::Reset: return Flight;
    case Action::Courses: return Flight | List;
    case Action::Mute:
    case Action::Quit:
    case Action::Replay: return Flight | List | Watching | FreeReplay;
    case Action::ListUp:
    case Action::ListDown:
    case Action::ListChoose: return List;
    case Action::ReplayFaster:
    case Action::ReplaySlower:
    case Action::ReplayBack:
    case Action::ReplayForward: return Watching;
    case Action::ReplayCamera: return Watching | FreeReplay;
    case Action::Thrust:
    case Action::Brake:
    case Action::CameraLeft:
    case Action::CameraRight:
    case Action::CameraUp:
    case Action::CameraDown: return Flight | FreeReplay;
    default: return Flight | Watching | FreeReplay; // the free camera, the help, the pause
    }
}

// Whether both act at some time: a list key may share its key with a flying key, and a replay's
// speed or scrub key with a flying key or a list key.
bool actTogether(Action a, Action b)
{
    return (whereActs(a) & whereActs(b)) != 0;
}

// The first action other than `action` bound to the same key that acts when it does.
std::optional<Action> sharing(const KeyBindings& keys, Action action)
{
    for (const ActionInfo& other : actionTable())
        if (other.action != action && keys.key(other.action) == keys.key(action) && actTogether(action, other.action))
            return other.action;
    return std::nullopt;
}

// Entries given in the file that share a key with another action go back to their defaults, the
// later one of two given entries first, until no key is shared. A default never shares with
// another default, so this ends.
void refuseSharedKeys(KeyBindings& keys, std::array<std::optional<std::string>, actionCount>& given, std::ostream& log)
{
    for (bool changed = true; changed;) {
        changed = false;
        for (auto row = actionTable().rbegin(); row != actionTable().rend() && !changed; ++row) {
            const std::optional<Action> other = sharing(keys, row->action);
            if (!given[static_cast<std::size_t>(row->action)] || !other)
                continue;
            reportKey(log, row->setting, *given[static_cast<std::size_t>(row->action)],
                      std::string{"is already the key of keys."} +
                          actionTable()[static_cast<std::size_t>(*other)].setting,
                      row->action);
            keys.bind(row->action, row->defaultKey);
            given[static_cast<std::size_t>(row->action)].reset();
            changed = true;
        }
    }
}

} // namespace

const std::array<ActionInfo, actionCount>& actionTable()
{
    static const std::array<ActionInfo, actionCount> table{{
        {Action::FreeCamera, "free_camera", GLFW_KEY_F1, "toggle debug camera"},
        {Action::DebugGeometry, "debug_geometry", GLFW_KEY_F2, "toggle debug geometry"},
        {Action::Thrust, "thrust", GLFW_KEY_W, "accelerate"},
        {Action::Brake, "brake", GLFW_KEY_S, "decelerate"},
        {Action::Reset, "reset", GLFW_KEY_R, "reset"},
        {Action::Help, "help", GLFW_KEY_F3, ""},
        {Action::Pause, "pause", GLFW_KEY_P, "pause"},
        {Action::Mute, "mute", GLFW_KEY_M, "sound on/off"},
        {Action::Courses, "courses", GLFW_KEY_TAB, "courses"},
        {Action::Quit, "quit", GLFW_KEY_ESCAPE, "quit"},
        {Action::CameraLeft, "camera_left", GLFW_KEY_A, ""},
        {Action::CameraRight, "camera_right", GLFW_KEY_D, ""},
        {Action::CameraUp, "camera_up", GLFW_KEY_SPACE, ""},
        {Action::CameraDown, "camera_down", GLFW_KEY_LEFT_SHIFT, ""},
        {Action::ListUp, "list_up", GLFW_KEY_UP, ""},
        {Action::ListDown, "list_down", GLFW_KEY_DOWN, ""},
        {Action::ListChoose, "list_choose", GLFW_KEY_ENTER, ""},
        {Action::Replay, "replay", GLFW_KEY_V, "replay the last run"},
        {Action::ReplayFaster, "replay_faster", GLFW_KEY_UP, ""},
        {Action::ReplaySlower, "replay_slower", GLFW_KEY_DOWN, ""},
        {Action::ReplayBack, "replay_back", GLFW_KEY_LEFT, ""},
        {Action::ReplayForward, "replay_forward", GLFW_KEY_RIGHT, ""},
        {Action::ReplayCamera, "replay_camera", GLFW_KEY_C, ""},
    }};
    return table;
}

KeyBindings::KeyBindings()
{
    for (const ActionInfo& row : actionTable())
        bind(row.action, row.defaultKey);
}

std::string KeyBindings::name(Action action) const
{
    return keyNameOf(key(action));
}

KeyBindings readKeyBindings(const INIReader& reader, std::ostream& log)
{
    KeyBindings keys;
    std::array<std::optional<std::string>, actionCount> given{};
    for (const ActionInfo& row : actionTable()) {
        const std::optional<std::string> value = settingGiven(reader, "keys", row.setting, log);
        if (!value)
            continue;
        if (const std::optional<int> key = keyCodeOf(*value)) {
            keys.bind(row.action, *key);
            given[static_cast<std::size_t>(row.action)] = value;
        } else {
            reportKey(log, row.setting, *value, "is not a key name", row.action);
        }
    }
    refuseSharedKeys(keys, given, log);
    return keys;
}

// The table's order with the mouse after the brake, and the free camera's moves on one line.
std::vector<std::string> helpLines(const KeyBindings& keys)
{
    std::vector<std::string> lines;
    for (const ActionInfo& row : actionTable()) {
        if (*row.help != '\0')
            lines.push_back(keys.name(row.action) + ": " + row.help);
        if (row.action == Action::Brake)
            lines.emplace_back(mouseLine);
    }
    lines.push_back(keys.name(Action::CameraLeft) + " / " + keys.name(Action::CameraRight) + " / " +
                    keys.name(Action::CameraUp) + " / " + keys.name(Action::CameraDown) + ": move the debug camera");
    lines.insert(lines.end(), std::begin(gamepadLines), std::end(gamepadLines));
    return lines;
}

std::vector<std::string> replayHelpLines(const KeyBindings& keys)
{
    return {keys.name(Action::ReplayFaster) + " / " + keys.name(Action::ReplaySlower) + ": faster / slower",
            keys.name(Action::ReplayBack) + " / " + keys.name(Action::ReplayForward) + " (held): back / forward",
            keys.name(Action::Pause) + ": pause",
            keys.name(Action::ReplayCamera) + ": camera (chase, trackside, free)",
            keys.name(Action::Thrust) + " / " + keys.name(Action::Brake) + " / " + keys.name(Action::CameraLeft) +
                " / " + keys.name(Action::CameraRight) + " / " + keys.name(Action::CameraUp) + " / " +
                keys.name(Action::CameraDown) + ", mouse: fly the free camera",
            keys.name(Action::Mute) + ": sound on/off",
            keys.name(Action::Replay) + " or " + keys.name(Action::Quit) + ": back to flying",
            "Gamepad: D-pad speed and back / forward, X camera, Start pause, B or RB back"};
}
