/*
 * Builds the table of settings once, on first use, and finds rows in it by section and key. The
 * value rows come first, then one row per action, then the volume, and the finished table never
 * changes. Settings parsing takes its bounds, its defaults and the wording of its reports from
 * these rows, so an edit here changes all three together.
 */
#include "app/SettingsTable.h"

#include "app/KeyBindings.h"
#include "app/KeyNames.h"
#include "render/RenderScaleController.h"

#include <algorithm>
#include <limits>
#include <stdexcept>

namespace {

using Kind = SettingsTable::Kind;
using Row = SettingsTable::Row;

// As an open upper bound it still excludes infinity itself; where the bound is closed, as for
// brightness, numberIn turns away values that are not finite.
constexpr double unbounded = std::numeric_limits<double>::infinity();

// Fields go by position: section, key, kind, low, high, open, fallback, rule, ruleAbove, help. The
// fallback is text and goes through the same parser as the file's value, so it must pass its own
// bounds: a width of "0" would throw when a Settings is made. Each rule completes a log line, as
// in "Setting window.width = 0 is not between 1 and 16384; using 800 instead." Switch and text
// rows leave their bounds at 0, since their parsers ignore them.
std::vector<Row> valueRows()
{
    return {
        {"window", "width", Kind::Integer, 1, 16384, false, "800", "is not between 1 and 16384", nullptr,
         "window width in pixels"},
        {"window", "height", Kind::Integer, 1, 16384, false, "800", "is not between 1 and 16384", nullptr,
         "window height in pixels"},
        {"window", "refresh_rate", Kind::Integer, 1, 100000, false, "60", "is not a rate above 0",
         "is above the highest rate of 100000", "how often a frame is drawn, per second"},
        {"window", "render_scale", Kind::Scale, RenderScaleController::minScale, RenderScaleController::maxScale, false,
         "auto", "is not auto or a scale from 0.25 to 1", nullptr,
         "the share of the window's width and height the 3D scene and its glow are drawn at"},
        {"window", "fullscreen", Kind::Switch, 0, 0, false, "false", "is not true or false", nullptr,
         "take the primary monitor at its current video mode"},
        {"window", "title", Kind::Text, 0, 0, false, "Vovu5", "", nullptr, "window title"},
        {"camera", "fov", Kind::Number, 0, 180, true, "60", "is not between 0 and 180 degrees", nullptr,
         "vertical field of view in degrees"},
        {"camera", "near", Kind::Number, 0, unbounded, true, "0.1", "is not a distance above 0", nullptr,
         "near clipping plane"},
        // Beyond camera.near too: the pair is checked where it is read.
        {"camera", "far", Kind::Number, 0, unbounded, true, "1000", "is not a distance beyond camera.near", nullptr,
         "far clipping plane"},
        {"camera", "brightness", Kind::Number, 0, unbounded, false, "1", "is not an exposure of 0 or above", nullptr,
         "exposure of the final picture"},
        {"game", "ghost", Kind::Switch, 0, 0, false, "true", "is not true or false", nullptr, "race your best run"},
        {"game", "guide", Kind::Switch, 0, 0, false, "true", "is not true or false", nullptr, "always know the way"},
        {"game", "hints", Kind::Switch, 0, 0, false, "true", "is not true or false", nullptr, "the rings' hints"},
        {"game", "course", Kind::Text, 0, 0, false, "standard", "", nullptr, "the course the game starts on"},
        {"input", "mouse_sensitivity", Kind::Number, 0.1, 10, false, "1", "is not a factor from 0.1 to 10", nullptr,
         "factor on the mouse's steering"},
        {"input", "invert_pitch", Kind::Switch, 0, 0, false, "false", "is not true or false", nullptr,
         "true: moving the mouse or the left stick up pitches down"},
        {"input", "gamepad_deadzone", Kind::Number, 0, 0.9, false, "0.15", "is not a share from 0 to 0.9", nullptr,
         "share of a stick's or trigger's travel that does nothing"},
    };
}

// One row per action, its default key by name; KeyBindings reads and reports these.
void addKeyRows(std::vector<Row>& rows)
{
    // A Row keeps the setting and help pointers without copying their text, so that text must live
    // as long as the table.
    for (const ActionInfo& action : actionTable())
        rows.push_back({"keys", action.setting, Kind::Key, 0, 0, false, keyNameOf(action.defaultKey),
                        "is not a key name", nullptr, action.help});
}

std::vector<Row> makeRows()
{
    std::vector<Row> rows = valueRows();
    addKeyRows(rows);
    // Added after the key rows because rows() promises the order of the shipped file.
    rows.push_back({"audio", "volume", Kind::Number, 0, 1, false, "0.8", "is not a volume from 0 to 1", nullptr,
                    "loudness of every sound"});
    return rows;
}

} // namespace

const std::vector<Row>& SettingsTable::rows()
{
    // Built on the first call and constant from then on, so references handed out by row() stay
    // valid; readClipPlanes holds two at once.
    static const std::vector<Row> table = makeRows();
    return table;
}

const Row& SettingsTable::row(std::string_view section, std::string_view key)
{
    // Comparing with a string_view compares the text, not the pointers, and case counts.
    const auto found = std::find_if(rows().begin(), rows().end(),
                                    [&](const Row& row) { return row.section == section && row.key == key; });
    if (found == rows().end())
        throw std::logic_error{"no setting " + std::string{section} + "." + std::string{key}};
    return *found;
}
