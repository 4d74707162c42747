// The HUD's text in an 800 x 800 window, pixel for pixel as recorded in tests/effects/data. The
// pictures were drawn by the font of one texture per glyph; any later way of drawing text must give
// the same pixels. A change that means to draw them otherwise records them anew with
// scripts/record-hud-text.sh.
#include "HudTextCases.h"
#include "support/GlTest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;
using hudText::Rgb;
using hudText::size;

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

class HudText : public GlTest, public ::testing::WithParamInterface<std::string> {};
class HudTextInWindow : public GlTest {};

INSTANTIATE_TEST_SUITE_P(Hud, HudText, ::testing::ValuesIn(hudText::cases()), [](const auto& caseInfo) {
    std::string name = caseInfo.param;
    std::erase(name, '-');
    return name;
});

TEST_P(HudText, DrawsTheRecordedPixels)
{
    const Rgb drawn = hudText::draw(GetParam());
    const fs::path path = hudText::recorded(GetParam());
    const Rgb expected = hudText::load(path);
    ASSERT_EQ(expected.size(), drawn.size()) << path << " is missing or not " << size << " x " << size;
    const std::string found = differences(expected, drawn);
    if (!found.empty())
        hudText::save(drawn, fs::temp_directory_path() / ("hud-text-" + GetParam() + "-drawn.png"));
    EXPECT_EQ(found, "") << "the picture as drawn is in " << fs::temp_directory_path();
}

// Far more courses than fit, one named longer than the window: the chosen row shows, green, and
// nothing of the list (what differs from the picture with the list closed) reaches the window's
// edges or the HUD's top and bottom lines.
TEST_F(HudTextInWindow, ManyCoursesKeepTheChosenRowAndEveryColumnInTheWindow)
{
    const Rgb drawn = hudText::draw(hudText::choosingFromMany(true));
    const Rgb closed = hudText::draw(hudText::choosingFromMany(false));
    int green = 0;
    int outside = 0;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const std::size_t at = (std::size_t(y) * size + std::size_t(x)) * 3;
            const std::uint8_t* p = &drawn[at];
            green += p[1] > 200 && p[0] < 120 && p[2] < 120 ? 1 : 0;
            const bool list = !std::equal(p, p + 3, &closed[at]);
            const bool edge = x < 8 || x >= size - 8 || y < 40 || y >= size - 40;
            outside += edge && list ? 1 : 0;
        }
    EXPECT_GT(green, 300) << "the chosen row, in green";
    EXPECT_EQ(outside, 0) << "pixels of the list at the window's edges";
}

} // namespace
