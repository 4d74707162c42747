/*
 * Turns INI text into Settings, and Settings into a GameConfig, then checks both the values taken
 * and what was said about them. The usual path is settingsFrom: text goes to an INIReader,
 * readSettings builds the values and writes its remarks to a stream, and the test compares the
 * fields and the log, an empty log meaning that nothing was refused. Messages are compared
 * character for character, so a change of wording in the settings code has to be made in the
 * tables here as well. Refused values are rows of one parameterized test, while accepted ones sit
 * in tables inside their own tests. The later tests cover key names in both directions, the help
 * text built from the bindings, and the opening of the settings file.
 */
#include "app/Settings.h"

#include "app/GameConfig.h"
#include "app/KeyNames.h"

#include <GLFW/glfw3.h>

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <tuple>

namespace {

// Runs the text through the same readSettings call for the tests that need a Settings from a
// string, with no file on disk. A caller that passes no log drops the remarks, so a test that
// cares about silence has to ask for the log and compare it with an empty string.
Settings settingsFrom(const std::string& text, std::string* log = nullptr)
{
    // The pointer and the size together select the reader's constructor for text in memory; a lone
    // string would be taken as a file name.
    const INIReader reader{text.c_str(), text.size()};
    std::ostringstream out;
    Settings settings = readSettings(reader, out);
    // The log is assigned, not appended to, so a string used for a second call holds the remarks
    // of that second call alone.
    if (log)
        *log = out.str();
    return settings;
}

// The path starts from the source directory given at build time, so the result does not depend on
// where the test is run. If the file can't be opened the result is an empty string and nothing
// fails here; the case that appends a second reset key would then fail, as no first one would be
// there to win.
std::string shippedSettings()
{
    std::ifstream in{std::string{VOVU5_SOURCE_DIR} + "/assets/settings/settings.ini"};
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The defaults are written out as numbers here, whereas the bad-value test compares with a
// default-made Settings and follows any change. A changed default therefore has to be changed here
// too, on purpose.
TEST(Settings, EmptyFileGivesDefaults)
{
    std::string log;
    const Settings s = settingsFrom("", &log);
    EXPECT_EQ(s.width, 800);
    EXPECT_EQ(s.height, 800);
    EXPECT_EQ(s.refreshRate, 60);
    EXPECT_FALSE(s.fullscreen);
    EXPECT_EQ(s.title, "Vovu5");
    EXPECT_FLOAT_EQ(s.fov, 60.0f);
    EXPECT_FLOAT_EQ(s.near, 0.1f);
    EXPECT_FLOAT_EQ(s.far, 1000.0f); // the sky dome (radius 400) and the course stay in view
    EXPECT_FLOAT_EQ(s.brightness, 1.0f);
    EXPECT_TRUE(s.ghost);
    EXPECT_TRUE(s.guide);
    EXPECT_FLOAT_EQ(s.volume, 0.8f);
    // The scale is an optional and empty means auto, so this checks that no fixed scale is set,
    // not that the scale is zero.
    EXPECT_FALSE(s.renderScale) << "auto";
    EXPECT_EQ(log, "");
}

// Both ends of the range count as valid: 0.25 and 1 are taken, while 0.2 and 3 are refused in the
// bad-value table. The word auto is matched in any case, and blanks around a number do no harm.
TEST(Settings, RenderScaleIsAutoOrAFixedShare)
{
    const struct {
        const char* value;
        std::optional<float> scale;
    } cases[] = {{"auto", std::nullopt}, {"AUTO", std::nullopt}, {"1", 1.0f},
                 {"0.25", 0.25f},        {"0.5", 0.5f},          {" 0.75 ", 0.75f}};
    for (const auto& c : cases) {
        std::string log;
        const Settings s = settingsFrom(std::string{"[window]\nrender_scale = "} + c.value + "\n", &log);
        // Whole optionals are compared, so auto and a number can't be mistaken for each other.
        // Exact equality is fine because 0.25, 0.5, 0.75 and 1 have exact binary forms.
        EXPECT_EQ(s.renderScale, c.scale) << c.value;
        EXPECT_EQ(log, "") << c.value;
    }
}

TEST(Settings, ValuesAreReadLikeTheReaderReadsThem)
{
    // Section and key names match in any case, so Window and Width find window.width. 0x3C is
    // hexadecimal, 3 * 16 + 12 = 60.
    const Settings s = settingsFrom("[Window]\nWidth = 1024px\nrefresh_rate = 0x3C\nfullscreen = Yes\ntitle =\n"
                                    "[camera]\nfov = 75.5\nnear = 0.5\nfar = 900\nbrightness = 1.5\n");
    EXPECT_EQ(s.width, 1024);
    EXPECT_EQ(s.refreshRate, 60);
    EXPECT_TRUE(s.fullscreen);
    // An empty title is a valid title and replaces the default, unlike an empty number, switch or
    // key name, which is refused with a message.
    EXPECT_EQ(s.title, "");
    EXPECT_FLOAT_EQ(s.fov, 75.5f);
    EXPECT_FLOAT_EQ(s.near, 0.5f);
    EXPECT_FLOAT_EQ(s.far, 900.0f);
    EXPECT_FLOAT_EQ(s.brightness, 1.5f);
    // A word that is no switch leaves the setting at its own default, which is why maybe gives
    // false for fullscreen here and true for ghost two lines on.
    EXPECT_FALSE(settingsFrom("[window]\nfullscreen = maybe\n").fullscreen);
    EXPECT_FALSE(settingsFrom("[Game]\nGhost = off\n").ghost);
    EXPECT_TRUE(settingsFrom("[game]\nghost = maybe\n").ghost);
    EXPECT_FALSE(settingsFrom("[Game]\nGuide = off\n").guide);
    EXPECT_FALSE(settingsFrom("[game]\nguide = 0\n").guide);
    EXPECT_TRUE(settingsFrom("[game]\nguide = Yes\n").guide);
    // The first pair spells out its type and the braces after it are converted to that type. The
    // two ends, 0 and 1, are both valid volumes, and 5e-1 shows that an exponent is read as part
    // of the number.
    for (const auto& [text, volume] : {std::pair{"0", 0.0f}, {"1", 1.0f}, {"0.25", 0.25f}, {"5e-1", 0.5f}})
        EXPECT_FLOAT_EQ(settingsFrom(std::string{"[Audio]\nVolume = "} + text + "\n").volume, volume) << text;
}

// A value that starts with a number is that number, whole or decimal, whatever follows it, and
// nothing is said.
TEST(Settings, AValueIsTheNumberItStartsWith)
{
    // The rows set fields of different types, so each brings a small function that fetches its
    // field as a double, and one loop can check them together. For the render scale, value_or(0)
    // turns a refused value into 0, which then fails the comparison with 0.5 instead of reading an
    // empty optional.
    const struct {
        const char* file;
        // A plain function pointer is enough because the lambdas in the rows capture nothing; one
        // that captured a variable would not convert to it.
        double (*took)(const Settings&);
        double value;
    } cases[] = {
        {"[window]\nwidth = 1024px\n", [](const Settings& s) { return static_cast<double>(s.width); }, 1024.0},
        {"[window]\nrender_scale = 0.5x\n", [](const Settings& s) { return double{s.renderScale.value_or(0.0f)}; },
         0.5},
        {"[camera]\nfov = 75deg\n", [](const Settings& s) { return double{s.fov}; }, 75.0},
        {"[camera]\nfov = 5e1 degrees\n", [](const Settings& s) { return double{s.fov}; }, 50.0},
        {"[camera]\nnear = 0.5m\n", [](const Settings& s) { return double{s.near}; }, 0.5},
        {"[camera]\nfar = 900 units\n", [](const Settings& s) { return double{s.far}; }, 900.0},
        {"[camera]\nbrightness = 1.5x\n", [](const Settings& s) { return double{s.brightness}; }, 1.5},
        {"[audio]\nvolume = 0.25 of full\n", [](const Settings& s) { return double{s.volume}; }, 0.25},
        {"[input]\nmouse_sensitivity = 2.5x\n", [](const Settings& s) { return s.controls.mouseSensitivity; }, 2.5},
        {"[input]\ngamepad_deadzone = 0.3 of the travel\n",
         [](const Settings& s) { return s.controls.gamepadDeadzone; }, 0.3},
    };
    for (const auto& c : cases) {
        std::string log;
        const Settings settings = settingsFrom(c.file, &log);
        // Both sides are narrowed to float, since some fields are kept as floats and
        // EXPECT_FLOAT_EQ allows the last few bits to differ.
        EXPECT_FLOAT_EQ(static_cast<float>(c.took(settings)), static_cast<float>(c.value)) << c.file;
        EXPECT_EQ(log, "") << c.file;
    }
}

// The frame time is in milliseconds: 1000 / 60 = 16.67 at the default rate and 1000 / 50 = 20 at a
// rate of 50. The field of view is set in degrees and handed out in radians: 60 * pi / 180 =
// 1.0472.
TEST(Settings, FrameTimeAndFieldOfViewUnits)
{
    EXPECT_FLOAT_EQ(settingsFrom("").frameTime(), 16.666666f);
    EXPECT_FLOAT_EQ(settingsFrom("[window]\nrefresh_rate=50\n").frameTime(), 20.0f);
    EXPECT_NEAR(settingsFrom("").fovRadians(), 1.0471976f, 1e-6f);
}

// One refused setting: the INI text and the one line it must produce. The line is stored without
// its line break, which the test adds before comparing.
struct BadValue {
    const char* file;
    const char* expectedLine;
};

// The test library finds this by the type of its argument, so it must stay in the namespace of
// BadValue. Without it a failing row would be shown as the raw bytes of two pointers; going
// through std::string gives the INI text in quotes with its line breaks escaped.
void PrintTo(const BadValue& value, std::ostream* out)
{
    *out << testing::PrintToString(std::string{value.file});
}

// The fixture holds no state. It exists so that the three suites below, Cases, Controls and Words,
// can feed their rows to one test body.
class SettingsBadValue : public testing::TestWithParam<BadValue> {};

TEST_P(SettingsBadValue, IsReportedOnceAndReplacedByTheDefault)
{
    std::string log;
    const Settings s = settingsFrom(GetParam().file, &log);
    const Settings defaults;
    // The whole log must equal the one line, which proves two things at once: the right message
    // was written, and no second message came with it.
    EXPECT_EQ(log, std::string{GetParam().expectedLine} + "\n");
    EXPECT_EQ(s.width, defaults.width);
    EXPECT_EQ(s.height, defaults.height);
    EXPECT_EQ(s.refreshRate, defaults.refreshRate);
    EXPECT_FLOAT_EQ(s.fov, defaults.fov);
    // Near and far are judged as a pair. With near = 5 and far = 5, far is not beyond near, so
    // both return to their defaults, 0.1 and 1000, although 5 would do as a near distance by
    // itself.
    EXPECT_FLOAT_EQ(s.near, defaults.near);
    EXPECT_FLOAT_EQ(s.far, defaults.far);
    EXPECT_FLOAT_EQ(s.brightness, defaults.brightness);
    EXPECT_EQ(s.guide, defaults.guide);
    EXPECT_EQ(s.fullscreen, defaults.fullscreen);
    EXPECT_EQ(s.ghost, defaults.ghost);
    EXPECT_FLOAT_EQ(s.volume, defaults.volume);
    EXPECT_FALSE(s.renderScale);
}

// The rows sit at or past the limits: 0 and 180 degrees are themselves refused, while 100001 is
// one above the highest rate. In the rows on floats, 179.9999999999 rounds to 180, 1e-50 rounds to
// 0 and 1e39 exceeds the largest float, about 3.4e38. The nan rows matter because nan compares
// false with both limits, so a check for "too low or too high" would let it pass. Messages repeat
// the text as written, so an empty value leaves two spaces after the equals sign.
INSTANTIATE_TEST_SUITE_P(
    Cases, SettingsBadValue,
    testing::Values(
        BadValue{"[window]\nrefresh_rate = 0\n",
                 "Setting window.refresh_rate = 0 is not a rate above 0; using 60 instead."},
        BadValue{"[window]\nrefresh_rate = -5\n",
                 "Setting window.refresh_rate = -5 is not a rate above 0; using 60 instead."},
        BadValue{"[window]\nrefresh_rate = 100001\n",
                 "Setting window.refresh_rate = 100001 is above the highest rate of 100000; using 60 instead."},
        BadValue{"[window]\nrender_scale = 3\n",
                 "Setting window.render_scale = 3 is not auto or a scale from 0.25 to 1; using auto instead."},
        BadValue{"[window]\nrender_scale = 0.2\n",
                 "Setting window.render_scale = 0.2 is not auto or a scale from 0.25 to 1; using auto instead."},
        BadValue{"[window]\nrender_scale = half\n",
                 "Setting window.render_scale = half is not auto or a scale from 0.25 to 1; using auto instead."},
        BadValue{"[window]\nrender_scale = nan\n",
                 "Setting window.render_scale = nan is not auto or a scale from 0.25 to 1; using auto instead."},
        BadValue{"[window]\nrender_scale =\n",
                 "Setting window.render_scale =  is not auto or a scale from 0.25 to 1; using auto instead."},
        BadValue{"[game]\nguide = maybe\n", "Setting game.guide = maybe is not true or false; using true instead."},
        BadValue{"[game]\nguide =\n", "Setting game.guide =  is not true or false; using true instead."},
        BadValue{"[window]\nwidth = -5\n", "Setting window.width = -5 is not between 1 and 16384; using 800 instead."},
        BadValue{"[window]\nwidth = 0\n", "Setting window.width = 0 is not between 1 and 16384; using 800 instead."},
        BadValue{"[window]\nheight = 100000\n",
                 "Setting window.height = 100000 is not between 1 and 16384; using 800 instead."},
        BadValue{"[camera]\nfov = nan\n",
                 "Setting camera.fov = nan is not between 0 and 180 degrees; using 60 instead."},
        BadValue{"[camera]\nfov = 180\n",
                 "Setting camera.fov = 180 is not between 0 and 180 degrees; using 60 instead."},
        BadValue{"[camera]\nfov = 0\n", "Setting camera.fov = 0 is not between 0 and 180 degrees; using 60 instead."},
        BadValue{"[camera]\nnear = 0\n", "Setting camera.near = 0 is not a distance above 0; using 0.1 instead."},
        BadValue{"[camera]\nnear = 5\nfar = 5\n",
                 "Setting camera.far = 5 is not a distance beyond camera.near; using near 0.1 and far 1000 instead."},
        BadValue{"[camera]\nfar = -1\n",
                 "Setting camera.far = -1 is not a distance beyond camera.near; using near 0.1 and far 1000 instead."},
        // Values that pass as doubles but not as the floats the game keeps.
        BadValue{"[camera]\nfov = 179.9999999999\n",
                 "Setting camera.fov = 179.9999999999 is not between 0 and 180 degrees; using 60 instead."},
        BadValue{"[camera]\nnear = 1e-50\n",
                 "Setting camera.near = 1e-50 is not a distance above 0; using 0.1 instead."},
        BadValue{
            "[camera]\nfar = 1e39\n",
            "Setting camera.far = 1e39 is not a distance beyond camera.near; using near 0.1 and far 1000 instead."},
        BadValue{"[camera]\nbrightness = nan\n",
                 "Setting camera.brightness = nan is not an exposure of 0 or above; using 1 instead."},
        BadValue{"[camera]\nbrightness = -inf\n",
                 "Setting camera.brightness = -inf is not an exposure of 0 or above; using 1 instead."},
        BadValue{"[camera]\nbrightness = 1e39\n",
                 "Setting camera.brightness = 1e39 is not an exposure of 0 or above; using 1 instead."},
        BadValue{"[audio]\nvolume = 1.5\n",
                 "Setting audio.volume = 1.5 is not a volume from 0 to 1; using 0.8 instead."},
        BadValue{"[audio]\nvolume = -0.1\n",
                 "Setting audio.volume = -0.1 is not a volume from 0 to 1; using 0.8 instead."},
        BadValue{"[audio]\nvolume = nan\n",
                 "Setting audio.volume = nan is not a volume from 0 to 1; using 0.8 instead."},
        BadValue{"[audio]\nvolume = loud\n",
                 "Setting audio.volume = loud is not a volume from 0 to 1; using 0.8 instead."}));

// A key clashes with the bindings that hold once the file is read, defaults included: thrust = S
// alone is refused because brake still has S. The message keeps the player's spelling, as in reset
// = w. The list keys clash with courses and with each other, yet thrust may take Up while list_up
// has it by default, as the last row shows: its one complaint is about brake.
INSTANTIATE_TEST_SUITE_P(
    Controls, SettingsBadValue,
    testing::Values(
        BadValue{"[input]\nmouse_sensitivity = 0.05\n",
                 "Setting input.mouse_sensitivity = 0.05 is not a factor from 0.1 to 10; using 1 instead."},
        BadValue{"[input]\nmouse_sensitivity = 10.5\n",
                 "Setting input.mouse_sensitivity = 10.5 is not a factor from 0.1 to 10; using 1 instead."},
        BadValue{"[input]\nmouse_sensitivity = nan\n",
                 "Setting input.mouse_sensitivity = nan is not a factor from 0.1 to 10; using 1 instead."},
        BadValue{"[input]\nmouse_sensitivity = fast\n",
                 "Setting input.mouse_sensitivity = fast is not a factor from 0.1 to 10; using 1 instead."},
        BadValue{"[input]\ngamepad_deadzone = -0.1\n",
                 "Setting input.gamepad_deadzone = -0.1 is not a share from 0 to 0.9; using 0.15 instead."},
        BadValue{"[input]\ngamepad_deadzone = 0.95\n",
                 "Setting input.gamepad_deadzone = 0.95 is not a share from 0 to 0.9; using 0.15 instead."},
        BadValue{"[input]\ngamepad_deadzone = inf\n",
                 "Setting input.gamepad_deadzone = inf is not a share from 0 to 0.9; using 0.15 instead."},
        BadValue{"[input]\ninvert_pitch = maybe\n",
                 "Setting input.invert_pitch = maybe is not true or false; using false instead."},
        BadValue{"[keys]\nthrust = Foo\n", "Setting keys.thrust = Foo is not a key name; using W instead."},
        BadValue{"[keys]\npause = F13\n", "Setting keys.pause = F13 is not a key name; using P instead."},
        BadValue{"[keys]\nquit =\n", "Setting keys.quit =  is not a key name; using Escape instead."},
        BadValue{"[keys]\nthrust = S\n", "Setting keys.thrust = S is already the key of keys.brake; using W instead."},
        BadValue{"[keys]\nreset = w\n", "Setting keys.reset = w is already the key of keys.thrust; using R instead."},
        BadValue{"[keys]\nlist_up = Tab\n",
                 "Setting keys.list_up = Tab is already the key of keys.courses; using Up instead."},
        BadValue{"[keys]\nlist_choose = Down\n",
                 "Setting keys.list_choose = Down is already the key of keys.list_down; using Enter instead."},
        BadValue{"[keys]\nthrust = Up\nbrake = up\n",
                 "Setting keys.brake = up is already the key of keys.thrust; using S instead."}));

// Words where a number or a switch belongs are reported like any other bad value, and so is a
// number with more after it that is out of bounds; a switch keeps the value the reader always gave
// a word it did not know.
INSTANTIATE_TEST_SUITE_P(
    Words, SettingsBadValue,
    testing::Values(
        BadValue{"[window]\nwidth = wide\n",
                 "Setting window.width = wide is not between 1 and 16384; using 800 instead."},
        BadValue{"[window]\nrefresh_rate = fast\n",
                 "Setting window.refresh_rate = fast is not a rate above 0; using 60 instead."},
        BadValue{"[window]\nfullscreen = maybe\n",
                 "Setting window.fullscreen = maybe is not true or false; using false instead."},
        BadValue{"[window]\nfullscreen =\n", "Setting window.fullscreen =  is not true or false; using false instead."},
        BadValue{"[game]\nghost = maybe\n", "Setting game.ghost = maybe is not true or false; using true instead."},
        BadValue{"[camera]\nfov = wide\n",
                 "Setting camera.fov = wide is not between 0 and 180 degrees; using 60 instead."},
        BadValue{"[camera]\nfov = 200deg\n",
                 "Setting camera.fov = 200deg is not between 0 and 180 degrees; using 60 instead."},
        BadValue{"[window]\nrender_scale = 2x\n",
                 "Setting window.render_scale = 2x is not auto or a scale from 0.25 to 1; using auto instead."},
        BadValue{"[window]\nwidth = 20000px\n",
                 "Setting window.width = 20000px is not between 1 and 16384; using 800 instead."},
        BadValue{"[camera]\nnear = close\n",
                 "Setting camera.near = close is not a distance above 0; using 0.1 instead."},
        BadValue{"[camera]\nfar = distant\n",
                 "Setting camera.far = distant is not a distance beyond camera.near; "
                 "using near 0.1 and far 1000 instead."},
        BadValue{"[camera]\nbrightness = bright\n",
                 "Setting camera.brightness = bright is not an exposure of 0 or above; using 1 instead."},
        BadValue{"[audio]\nvolume =\n", "Setting audio.volume =  is not a volume from 0 to 1; using 0.8 instead."},
        BadValue{"[input]\ngamepad_deadzone = some\n",
                 "Setting input.gamepad_deadzone = some is not a share from 0 to 0.9; using 0.15 instead."}));

// A key given more than once takes the first value: one line says so, and a bad first value is
// then reported like any other.
TEST(Settings, AKeyGivenMoreThanOnceTakesTheFirstValue)
{
    // Repeats are counted over the whole file, even when a section is opened again: title stands
    // once in the first [window] and twice in the second, so it is given 3 times. A bad first
    // value is not rescued by a good second one: volume = loud followed by 0.5 ends at the default
    // 0.8. In the last case the shipped file already sets reset to R, so the T added below it
    // loses.
    const struct {
        // This is a std::string, where the other tables hold plain pointers, because the last row
        // joins its text at run time and a pointer into that temporary would be left dangling.
        std::string file;
        const char* expectedLog;
        bool (*took)(const Settings&);
    } cases[] = {
        {"[window]\nwidth = 1024\nwidth = 640\n", "Setting window.width is given twice; using the first, 1024.\n",
         [](const Settings& s) { return s.width == 1024; }},
        {"[window]\ntitle = A\n[camera]\nfov = 70\n[window]\ntitle = B\ntitle = C\n",
         "Setting window.title is given 3 times; using the first, A.\n",
         [](const Settings& s) { return s.title == "A" && s.fov == 70.0f; }},
        {"[game]\nghost = off\nghost = on\n", "Setting game.ghost is given twice; using the first, off.\n",
         [](const Settings& s) { return !s.ghost; }},
        {"[input]\nmouse_sensitivity = 2\nmouse_sensitivity = 3\n",
         "Setting input.mouse_sensitivity is given twice; using the first, 2.\n",
         [](const Settings& s) { return s.controls.mouseSensitivity == 2.0; }},
        {"[audio]\nvolume = loud\nvolume = 0.5\n",
         "Setting audio.volume is given twice; using the first, loud.\n"
         "Setting audio.volume = loud is not a volume from 0 to 1; using 0.8 instead.\n",
         [](const Settings& s) { return s.volume == 0.8f; }},
        {"[keys]\nthrust = Up\nthrust = Down\nbrake = down\n",
         "Setting keys.thrust is given twice; using the first, Up.\n",
         [](const Settings& s) {
             // The dropped second value must not hold on to its key. Thrust stays on Up, so Down
             // is free and brake can take it without a message; in the next row brake asks for Up
             // and is refused.
             return s.controls.keys.key(Action::Thrust) == GLFW_KEY_UP &&
                 s.controls.keys.key(Action::Brake) == GLFW_KEY_DOWN;
         }},
        {"[keys]\nthrust = Up\nthrust = Down\nbrake = up\n",
         "Setting keys.thrust is given twice; using the first, Up.\n"
         "Setting keys.brake = up is already the key of keys.thrust; using S instead.\n",
         [](const Settings& s) { return s.controls.keys.key(Action::Brake) == GLFW_KEY_S; }},
        // A player who adds a [keys] section to the shipped file.
        {shippedSettings() + "\n[keys]\nreset = T\n", "Setting keys.reset is given twice; using the first, R.\n",
         [](const Settings& s) { return s.controls.keys.key(Action::Reset) == GLFW_KEY_R; }},
    };
    for (const auto& c : cases) {
        std::string log;
        const Settings settings = settingsFrom(c.file, &log);
        // The order counts as well: the line about the repeat comes before the line that refuses
        // the value.
        EXPECT_EQ(log, c.expectedLog) << c.file;
        EXPECT_TRUE(c.took(settings)) << c.file;
    }
}

// Where a default must stand apart from Settings (the controls, a config or a view made without
// settings), it is the settings' default.
TEST(Settings, DefaultsOutsideTheSettingsAreTheSettingsDefaults)
{
    // These types carry defaults of their own, so a default changed in one place and forgotten in
    // another shows up here. A config and a view made with no settings are compared with those
    // that gameConfigOf builds from default settings.
    const Settings defaults;
    const Controls controls;
    EXPECT_EQ(controls.mouseSensitivity, defaults.controls.mouseSensitivity);
    EXPECT_EQ(controls.invertPitch, defaults.controls.invertPitch);
    EXPECT_EQ(controls.gamepadDeadzone, defaults.controls.gamepadDeadzone);
    const GameConfig config;
    EXPECT_EQ(config.ghost, defaults.ghost);
    EXPECT_FLOAT_EQ(config.frameTime, defaults.frameTime());
    const ViewSettings view;
    std::ostringstream log;
    const GameConfig built = gameConfigOf(defaults, defaults.width, defaults.height, {standardCourse}, log);
    // firstCourse is an index into courses, so the course is looked up and compared by id; the two
    // configs may hold different lists.
    EXPECT_EQ(built.courses[built.firstCourse].id, defaults.course);
    EXPECT_EQ(config.courses[config.firstCourse].id, defaults.course);
    EXPECT_EQ(log.str(), "");
    const ViewSettings fromSettings = *built.view;
    EXPECT_FLOAT_EQ(view.fov, fromSettings.fov);
    EXPECT_EQ(view.width, fromSettings.width);
    EXPECT_EQ(view.height, fromSettings.height);
    EXPECT_FLOAT_EQ(view.near, fromSettings.near);
    EXPECT_FLOAT_EQ(view.far, fromSettings.far);
    EXPECT_FLOAT_EQ(view.brightness, fromSettings.brightness);
    EXPECT_EQ(view.guide, fromSettings.guide);
}

// The course is chosen by id among those there are; an id none has names them all, and the first
// flies.
TEST(Settings, TheCourseIsChosenByItsId)
{
    // The second course is a copy of the first with another id, so nothing but the id can tell
    // them apart.
    Course spiral = standardCourse;
    spiral.id = "spiral";
    Settings settings;
    // The tuples must share one type for the loop to accept the list, hence size_t written out,
    // which is also the type of the index compared. Spiral gives index 1, which shows that the id
    // is looked up and not just the first course taken; nowhere falls back to index 0, and its
    // message lists the ids in the order of the course list.
    for (const auto& [id, chosen, said] :
         {std::tuple{"spiral", std::size_t{1}, ""}, std::tuple{"standard", std::size_t{0}, ""},
          std::tuple{
              "nowhere", std::size_t{0},
              "Setting game.course = nowhere is not a course here (standard, spiral); using standard instead.\n"}}) {
        settings.course = id;
        std::ostringstream log;
        // The size of 100 by 100 merely fills the arguments, as this test checks nothing that
        // depends on it.
        const GameConfig config = gameConfigOf(settings, 100, 100, {standardCourse, spiral}, log);
        EXPECT_EQ(config.firstCourse, chosen) << id;
        EXPECT_EQ(log.str(), said) << id;
    }
}

// The limits belong to the valid range: 0.1 and 10 for the sensitivity, 0 and 0.9 for the dead
// zone. The Controls rows above refuse values just outside, such as 0.05 and 0.95. A setting the
// file leaves out is expected at its default.
TEST(Settings, InputValuesWithinTheirBoundsAreTaken)
{
    const struct {
        const char* file;
        double sensitivity;
        bool invert;
        double deadzone;
    } cases[] = {{"", 1.0, false, 0.15},
                 {"[input]\nmouse_sensitivity = 0.1\ngamepad_deadzone = 0\n", 0.1, false, 0.0},
                 {"[input]\nmouse_sensitivity = 10\ngamepad_deadzone = 0.9\ninvert_pitch = true\n", 10.0, true, 0.9},
                 {"[Input]\nMouse_Sensitivity = 2.5\ngamepad_deadzone = 0.3\ninvert_pitch = yes\n", 2.5, true, 0.3},
                 {"[input]\ninvert_pitch = off\n", 1.0, false, 0.15}};
    for (const auto& c : cases) {
        std::string log;
        const Controls controls = settingsFrom(c.file, &log).controls;
        // Exact comparison works because the value is kept as a double and read to the same double
        // as the literal. Kept as a float, 0.1 would come back slightly different and fail here.
        EXPECT_EQ(controls.mouseSensitivity, c.sensitivity) << c.file;
        EXPECT_EQ(controls.invertPitch, c.invert) << c.file;
        EXPECT_EQ(controls.gamepadDeadzone, c.deadzone) << c.file;
        EXPECT_EQ(log, "") << c.file;
    }
}

// Every action's default, and the keys a file gives: names in any case, swaps allowed; a refused
// entry keeps its default and the others stand.
TEST(Settings, KeysAreBoundByName)
{
    using Bound = std::map<Action, int>;
    // The key codes are written out instead of taken from a default KeyBindings, so that a changed
    // default binding is noticed.
    const Bound defaults{{Action::FreeCamera, GLFW_KEY_F1},  {Action::DebugGeometry, GLFW_KEY_F2},
                         {Action::Thrust, GLFW_KEY_W},       {Action::Brake, GLFW_KEY_S},
                         {Action::Reset, GLFW_KEY_R},        {Action::Help, GLFW_KEY_F3},
                         {Action::Pause, GLFW_KEY_P},        {Action::Mute, GLFW_KEY_M},
                         {Action::Courses, GLFW_KEY_TAB},    {Action::Quit, GLFW_KEY_ESCAPE},
                         {Action::CameraLeft, GLFW_KEY_A},   {Action::CameraRight, GLFW_KEY_D},
                         {Action::CameraUp, GLFW_KEY_SPACE}, {Action::CameraDown, GLFW_KEY_LEFT_SHIFT}};
    // Clashes are judged on the final set of keys and not entry by entry. Thrust = S with brake =
    // W is a plain swap, though each takes the other's default. In the same way pause can take
    // Space because camera_up moves to E, and help can take Tab because courses moves to Home.
    const struct {
        const char* file;
        // Holds just the actions that the file moves; the loop expects the rest at their defaults,
        // so a binding that disturbs another action fails too.
        Bound changed;
    } cases[] = {
        {"", {}},
        {"[keys]\nthrust = S\nbrake = W\n", {{Action::Thrust, GLFW_KEY_S}, {Action::Brake, GLFW_KEY_W}}},
        {"[Keys]\nPause = space\ncamera_up = e\nmute = F12\n",
         {{Action::Pause, GLFW_KEY_SPACE}, {Action::CameraUp, GLFW_KEY_E}, {Action::Mute, GLFW_KEY_F12}}},
        {"[keys]\nfree_camera = 1\ndebug_geometry = Keypad 2\nhelp = Tab\ncourses = Home\nreset = Backspace\n"
         "quit = q\ncamera_left = Left\ncamera_right = Right\ncamera_down = LEFT CONTROL\n",
         {{Action::FreeCamera, GLFW_KEY_1},
          {Action::DebugGeometry, GLFW_KEY_KP_2},
          {Action::Help, GLFW_KEY_TAB},
          {Action::Courses, GLFW_KEY_HOME},
          {Action::Reset, GLFW_KEY_BACKSPACE},
          {Action::Quit, GLFW_KEY_Q},
          {Action::CameraLeft, GLFW_KEY_LEFT},
          {Action::CameraRight, GLFW_KEY_RIGHT},
          {Action::CameraDown, GLFW_KEY_LEFT_CONTROL}}},
    };
    for (const auto& c : cases) {
        std::string log;
        const KeyBindings keys = settingsFrom(c.file, &log).controls.keys;
        EXPECT_EQ(log, "") << c.file;
        for (const auto& [action, key] : defaults) {
            const auto changed = c.changed.find(action);
            // The key expected is the one from the case if it names this action, otherwise the
            // default.
            EXPECT_EQ(keys.key(action), changed != c.changed.end() ? changed->second : key)
                << c.file << " action " << static_cast<int>(action);
        }
    }
}

TEST(Settings, ARefusedKeyKeepsItsDefaultAndTheOthersStand)
{
    std::string log;
    const KeyBindings keys =
        settingsFrom("[keys]\nthrust = Up\nbrake = up\nreset = Nope\npause = F5\n", &log).controls.keys;
    // The unknown name is reported before the clash, although brake stands above reset in the
    // text, so the log does not follow the order of the file.
    EXPECT_EQ(log,
              "Setting keys.reset = Nope is not a key name; using R instead.\n"
              "Setting keys.brake = up is already the key of keys.thrust; using S instead.\n");
    EXPECT_EQ(keys.key(Action::Thrust), GLFW_KEY_UP);
    // Brake can return to S because thrust has moved to Up and nothing else asked for S.
    EXPECT_EQ(keys.key(Action::Brake), GLFW_KEY_S);
    EXPECT_EQ(keys.key(Action::Reset), GLFW_KEY_R);
    EXPECT_EQ(keys.key(Action::Pause), GLFW_KEY_F5);
}

// Reading a name ignores case, while writing one gives a single fixed spelling: SPACE and Space
// both mean the space key, and the key is written as Space. That is why the table holds the name
// given and the name written separately.
TEST(KeyNames, NamesGoBothWaysInAnyCase)
{
    const struct {
        const char* name;
        int key;
        const char* written;
    } known[] = {{"w", GLFW_KEY_W, "W"},
                 {"Z", GLFW_KEY_Z, "Z"},
                 {"0", GLFW_KEY_0, "0"},
                 {"f1", GLFW_KEY_F1, "F1"},
                 {"F12", GLFW_KEY_F12, "F12"},
                 {"SPACE", GLFW_KEY_SPACE, "Space"},
                 {"escape", GLFW_KEY_ESCAPE, "Escape"},
                 {"Left Shift", GLFW_KEY_LEFT_SHIFT, "Left Shift"},
                 {"right alt", GLFW_KEY_RIGHT_ALT, "Right Alt"},
                 {"Page Down", GLFW_KEY_PAGE_DOWN, "Page Down"},
                 {"keypad 9", GLFW_KEY_KP_9, "Keypad 9"},
                 {",", GLFW_KEY_COMMA, ","}};
    for (const auto& k : known) {
        EXPECT_EQ(keyCodeOf(k.name), k.key) << k.name;
        EXPECT_EQ(keyNameOf(k.key), k.written) << k.name;
    }
    // Apart from case the match is exact: a missing space, a leading blank or a Shift without its
    // side finds nothing. Blanks around a value in the file are thus not for this lookup to
    // remove.
    for (const char* unknown : {"", "F13", "Shift", "WW", "LeftShift", " w", "Mouse"})
        EXPECT_EQ(keyCodeOf(unknown), std::nullopt) << "'" << unknown << "'";
    // A key without a name gives a question mark rather than an empty string, so a text built from
    // it still shows that something is bound.
    EXPECT_EQ(keyNameOf(GLFW_KEY_F25), "?");
}

TEST(KeyBindings, TheHelpTextNamesTheKeysAsTheyAreBound)
{
    // The whole list is compared, so its order and its fixed lines count too, such as those for
    // the mouse and the gamepad. It also gives the positions used further down.
    EXPECT_EQ(helpLines(KeyBindings{}),
              (std::vector<std::string>{"F1: toggle debug camera", "F2: toggle debug geometry", "W: accelerate",
                                        "S: decelerate", "Mouse: rotate", "R: reset", "P: pause", "M: sound on/off",
                                        "Tab: courses", "Escape: quit", "V: replay the last run",
                                        "A / D / Space / Left Shift: move the debug camera",
                                        "Gamepad: left stick rotate, RT / LT speed, Y reset",
                                        "Gamepad: X debug camera, Back help, Start pause, RB replay"}));
    // Binding directly, with no INI text, keeps this test apart from the parsing and its clash
    // checks.
    KeyBindings rebound;
    rebound.bind(Action::Thrust, GLFW_KEY_UP);
    rebound.bind(Action::CameraDown, GLFW_KEY_LEFT_CONTROL);
    const std::vector<std::string> lines = helpLines(rebound);
    // Index 2 is the thrust line and index 11 the line with the four camera keys, counted from 0
    // in the list above. A help line added before either of them shifts these numbers.
    EXPECT_EQ(lines[2], "Up: accelerate");
    EXPECT_EQ(lines[11], "A / D / Space / Left Control: move the debug camera");
}

TEST(SettingsFile, AnythingButARegularFileGivesTheMessageAndDefaults)
{
    // The paths stand for three ways to be no regular file: missing, a directory, and a device.
    // Opening alone can't tell them apart from a real file, since /dev/null opens without error
    // and reads as empty, which would look like a valid file with no settings.
    for (const std::string path : {"/nonexistent/settings.ini", "/tmp", "/dev/null"}) {
        std::ostringstream log;
        const INIReader reader = openSettingsFile(path, log);
        EXPECT_EQ(log.str(), "ERROR: Failed to load '" + path + "'. Using default values instead.\n") << path;
        // The reader returned after a failure is still usable and hands back the fallback it is
        // given, here 800, so the caller can go on to read settings from it without a special
        // case.
        EXPECT_EQ(reader.GetInteger("window", "width", 800), 800);
    }
}

} // namespace
