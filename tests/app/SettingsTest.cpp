#include "app/Settings.h"

#include <gtest/gtest.h>

#include <optional>
#include <sstream>
#include <string>

namespace {

Settings settingsFrom(const std::string& text, std::string* log = nullptr)
{
    const INIReader reader{text.c_str(), text.size()};
    std::ostringstream out;
    Settings settings = readSettings(reader, out);
    if (log)
        *log = out.str();
    return settings;
}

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
    EXPECT_FLOAT_EQ(s.volume, 0.8f);
    EXPECT_FALSE(s.renderScale) << "auto";
    EXPECT_EQ(log, "");
}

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
        EXPECT_EQ(s.renderScale, c.scale) << c.value;
        EXPECT_EQ(log, "") << c.value;
    }
}

TEST(Settings, ValuesAreReadLikeTheReaderReadsThem)
{
    const Settings s = settingsFrom("[Window]\nWidth = 1024px\nrefresh_rate = 0x3C\nfullscreen = Yes\ntitle =\n"
                                    "[camera]\nfov = 75.5\nnear = 0.5\nfar = 900\nbrightness = 1.5\n");
    EXPECT_EQ(s.width, 1024);
    EXPECT_EQ(s.refreshRate, 60);
    EXPECT_TRUE(s.fullscreen);
    EXPECT_EQ(s.title, "");
    EXPECT_FLOAT_EQ(s.fov, 75.5f);
    EXPECT_FLOAT_EQ(s.near, 0.5f);
    EXPECT_FLOAT_EQ(s.far, 900.0f);
    EXPECT_FLOAT_EQ(s.brightness, 1.5f);
    EXPECT_FALSE(settingsFrom("[window]\nfullscreen = maybe\n").fullscreen);
    EXPECT_FALSE(settingsFrom("[Game]\nGhost = off\n").ghost);
    EXPECT_TRUE(settingsFrom("[game]\nghost = maybe\n").ghost);
    for (const auto& [text, volume] : {std::pair{"0", 0.0f}, {"1", 1.0f}, {"0.25", 0.25f}, {"5e-1", 0.5f}})
        EXPECT_FLOAT_EQ(settingsFrom(std::string{"[Audio]\nVolume = "} + text + "\n").volume, volume) << text;
}

TEST(Settings, FrameTimeAndFieldOfViewUnits)
{
    EXPECT_FLOAT_EQ(settingsFrom("").frameTime(), 16.666666f);
    EXPECT_FLOAT_EQ(settingsFrom("[window]\nrefresh_rate=50\n").frameTime(), 20.0f);
    EXPECT_NEAR(settingsFrom("").fovRadians(), 1.0471976f, 1e-6f);
}

struct BadValue {
    const char* file;
    const char* expectedLine;
};

void PrintTo(const BadValue& value, std::ostream* out)
{
    *out << testing::PrintToString(std::string{value.file});
}

class SettingsBadValue : public testing::TestWithParam<BadValue> {};

TEST_P(SettingsBadValue, IsReportedOnceAndReplacedByTheDefault)
{
    std::string log;
    const Settings s = settingsFrom(GetParam().file, &log);
    const Settings defaults;
    EXPECT_EQ(log, std::string{GetParam().expectedLine} + "\n");
    EXPECT_EQ(s.width, defaults.width);
    EXPECT_EQ(s.height, defaults.height);
    EXPECT_EQ(s.refreshRate, defaults.refreshRate);
    EXPECT_FLOAT_EQ(s.fov, defaults.fov);
    EXPECT_FLOAT_EQ(s.near, defaults.near);
    EXPECT_FLOAT_EQ(s.far, defaults.far);
    EXPECT_FLOAT_EQ(s.brightness, defaults.brightness);
    EXPECT_FLOAT_EQ(s.volume, defaults.volume);
    EXPECT_FALSE(s.renderScale);
}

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
        BadValue{"[window]\nrender_scale = 0.5x\n",
                 "Setting window.render_scale = 0.5x is not auto or a scale from 0.25 to 1; using auto instead."},
        BadValue{"[window]\nrender_scale = nan\n",
                 "Setting window.render_scale = nan is not auto or a scale from 0.25 to 1; using auto instead."},
        BadValue{"[window]\nrender_scale =\n",
                 "Setting window.render_scale =  is not auto or a scale from 0.25 to 1; using auto instead."},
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

TEST(SettingsFile, AnythingButARegularFileGivesTheMessageAndDefaults)
{
    for (const std::string path : {"/nonexistent/settings.ini", "/tmp", "/dev/null"}) {
        std::ostringstream log;
        const INIReader reader = openSettingsFile(path, log);
        EXPECT_EQ(log.str(), "ERROR: Failed to load '" + path + "'. Using default values instead.\n") << path;
        EXPECT_EQ(reader.GetInteger("window", "width", 800), 800);
    }
}

} // namespace
