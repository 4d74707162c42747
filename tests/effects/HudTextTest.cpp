// The HUD's text in an 800 x 800 window, pixel for pixel as recorded in tests/effects/data. The
// pictures were drawn by the font of one texture per glyph; any later way of drawing text must give
// the same pixels. VOVU5_RECORD_HUD_TEXT=1 writes the pictures anew instead of comparing.
#include "render/Hud.h"
#include "render/HudValues.h"
#include "support/GlContext.h"
#include "support/GlTest.h"

#include <FreeImage.h>
#include <glm/ext/matrix_clip_space.hpp>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr int size = 800;

// The help of the default keys, as the game wrote it when the pictures were recorded, and every
// printable character on two more lines.
const std::vector<std::string> helpLines{
    "F1: toggle debug camera",
    "F2: toggle debug geometry",
    "W: accelerate",
    "S: decelerate",
    "Mouse: rotate",
    "R: reset",
    "P: pause",
    "M: sound on/off",
    "Tab: courses",
    "Escape: quit",
    "A / D / Space / Left Shift: move the debug camera",
    "Gamepad: left stick rotate, RT / LT speed, Y reset",
    "Gamepad: X debug camera, Back help, Start pause",
    " !\"#$%&'()*+,-./0123456789:;<=>?@ABCDEFGHIJKLMNOPQRSTUVWXYZ",
    "[\\]^_`abcdefghijklmnopqrstuvwxyz{|}~",
};

// Flying with the help shown: the times line with the ring count, the course and the next medal,
// the particle line, the help, a split and a medal won.
HudValues flying()
{
    HudValues values;
    values.setKeyNames(HudKeys{helpLines});
    values.toggleHelp();
    values.setBestTime(16.583f);
    values.setCurrentTime(7.25f);
    values.setTargetRing(2, 17);
    values.setCourseName("Sky Spiral");
    values.setMedalTarget(MedalTargetData{Medal::Gold, 21.4f, true, true});
    values.showSplit(-0.412f);
    values.showMedal(Medal::Silver);
    return values;
}

// The course list, shadowed and in colours, at one and a half times the HUD's size.
HudValues choosing()
{
    HudValues values;
    values.setCourseList(CourseListData{{{"Standard", 12, 16.583f, 15.98f, Medal::Gold},
                                         {"Sky Spiral", 17, 0.0f, 0.0f, Medal::None},
                                         {"Canyon Run", 9, 31.5f, 28.0f, Medal::Bronze}},
                                        1,
                                        true});
    return values;
}

struct Case {
    const char* name;
    std::function<HudValues()> values;
};

void PrintTo(const Case& shown, std::ostream* os)
{
    *os << shown.name;
}

fs::path recorded(const std::string& name)
{
    return fs::path{"tests/effects/data"} / ("hud-text-" + name + ".png");
}

// RGB rows, bottom row first, as glReadPixels gives them.
using Rgb = std::vector<std::uint8_t>;

Rgb rgbOf(const std::vector<std::uint8_t>& rgba)
{
    Rgb rgb;
    for (std::size_t i = 0; i < rgba.size(); i += 4)
        rgb.insert(rgb.end(), {rgba[i], rgba[i + 1], rgba[i + 2]});
    return rgb;
}

void save(const Rgb& rgb, const fs::path& path)
{
    FIBITMAP* bitmap = FreeImage_Allocate(size, size, 24);
    for (int y = 0; y < size; ++y) // FreeImage keeps rows bottom-up in BGR order
        for (int x = 0; x < size; ++x) {
            const std::uint8_t* p = &rgb[(std::size_t(y) * size + x) * 3];
            BYTE* out = FreeImage_GetScanLine(bitmap, y) + x * 3;
            out[FI_RGBA_RED] = p[0];
            out[FI_RGBA_GREEN] = p[1];
            out[FI_RGBA_BLUE] = p[2];
        }
    FreeImage_Save(FIF_PNG, bitmap, path.c_str());
    FreeImage_Unload(bitmap);
}

// Empty when the file is missing or not 800 x 800.
Rgb load(const fs::path& path)
{
    FIBITMAP* file = FreeImage_Load(FIF_PNG, path.c_str());
    if (!file)
        return {};
    FIBITMAP* bitmap = FreeImage_ConvertTo24Bits(file);
    FreeImage_Unload(file);
    Rgb rgb;
    if (FreeImage_GetWidth(bitmap) == size && FreeImage_GetHeight(bitmap) == size)
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x) {
                const BYTE* in = FreeImage_GetScanLine(bitmap, y) + x * 3;
                rgb.insert(rgb.end(), {in[FI_RGBA_RED], in[FI_RGBA_GREEN], in[FI_RGBA_BLUE]});
            }
    FreeImage_Unload(bitmap);
    return rgb;
}

// How many pixels differ, the largest difference of a channel, and the first few places.
std::string differences(const Rgb& expected, const Rgb& drawn)
{
    int count = 0;
    int largest = 0;
    std::ostringstream where;
    for (std::size_t i = 0; i < expected.size(); i += 3) {
        int pixelLargest = 0;
        for (std::size_t c = 0; c < 3; ++c)
            pixelLargest = std::max(pixelLargest, std::abs(int{expected[i + c]} - int{drawn[i + c]}));
        if (pixelLargest == 0)
            continue;
        if (++count <= 10)
            where << " (" << (i / 3) % size << ", " << size - 1 - int(i / 3 / size) << ") by " << pixelLargest;
        largest = std::max(largest, pixelLargest);
    }
    std::ostringstream text;
    text << count << " pixels differ, by up to " << largest << "; x, y from the top left:" << where.str();
    return count == 0 ? "" : text.str();
}

class HudText : public GlTest, public ::testing::WithParamInterface<Case> {
protected:
    void setUpGl() override
    {
        target.emplace(size, size);
        glClearColor(0.2f, 0.4f, 0.6f, 1.0f); // the shadows show, and the blending counts
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }

    std::optional<TestFramebuffer> target;
};

INSTANTIATE_TEST_SUITE_P(Hud, HudText, ::testing::Values(Case{"flying", flying}, Case{"choosing", choosing}),
                         [](const auto& caseInfo) { return std::string{caseInfo.param.name}; });

TEST_P(HudText, DrawsTheRecordedPixels)
{
    Hud hud{float(size), float(size), glm::ortho(0.0f, float(size), 0.0f, float(size))};
    hud.draw(GetParam().values(), 1234);
    const Rgb drawn = rgbOf(target->pixels());

    const fs::path path = recorded(GetParam().name);
    if (std::getenv("VOVU5_RECORD_HUD_TEXT")) {
        save(drawn, path);
        GTEST_SKIP() << "recorded " << path;
    }
    const Rgb expected = load(path);
    ASSERT_EQ(expected.size(), drawn.size()) << path << " is missing or not " << size << " x " << size;
    const std::string found = differences(expected, drawn);
    if (!found.empty())
        save(drawn, fs::temp_directory_path() / ("hud-text-" + std::string{GetParam().name} + "-drawn.png"));
    EXPECT_EQ(found, "") << "the picture as drawn is in " << fs::temp_directory_path();
}

} // namespace
