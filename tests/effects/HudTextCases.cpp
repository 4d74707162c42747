#include "HudTextCases.h"

#include "render/Hud.h"
#include "scene/HudValues.h"
#include "support/GlContext.h"
#include "support/NullLog.h"

#include <FreeImage.h>
#include <glm/ext/matrix_clip_space.hpp>

#include <functional>
#include <map>

namespace hudText {

namespace {

namespace fs = std::filesystem;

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
    values.setMode(PlayMode{.help = true});
    values.setBestTime(16.583f);
    values.setCurrentTime(7.25f);
    values.setTargetRing(2, 17);
    values.setCourseName("Sky Spiral");
    values.setMedalTarget(MedalTarget{Medal::Gold, 21.4f, true, true});
    values.showSplit(-0.412f);
    values.showMedal(Medal::Silver);
    return values;
}

// The course list, shadowed and in colours, at one and a half times the HUD's size.
HudValues choosing()
{
    HudValues values;
    values.setCourseList(CourseList{{{"Standard", 12, 16.583f, 15.98f, Medal::Gold},
                                     {"Sky Spiral", 17, 0.0f, 0.0f, Medal::None},
                                     {"Canyon Run", 9, 31.5f, 28.0f, Medal::Bronze}},
                                    1,
                                    true});
    return values;
}

} // namespace

// Forty-five courses, one of them named longer than the window is wide, the cursor on the
// thirty-first: the rows around it show.
HudValues choosingFromMany(bool open)
{
    std::vector<CourseEntry> entries;
    for (int i = 0; i < 45; ++i)
        entries.push_back({"Course " + std::to_string(i + 1), 3 + i % 7, i % 3 == 0 ? 20.5f + float(i) : 0.0f,
                           i % 2 == 0 ? 19.0f + float(i) : 0.0f, i % 4 == 0 ? Medal::Silver : Medal::None});
    entries[31].name = "A Course Whose Name Goes On And On Far Past The Edge Of The Window";
    HudValues values;
    values.setCourseList(CourseList{entries, 30, open});
    return values;
}

namespace {

const std::map<std::string, std::function<HudValues()>>& valuesOf()
{
    static const std::map<std::string, std::function<HudValues()>> all{
        {"flying", flying}, {"choosing", choosing}, {"choosing-from-many", [] { return choosingFromMany(true); }}};
    return all;
}

} // namespace

const std::vector<std::string>& cases()
{
    static const std::vector<std::string> names{"flying", "choosing", "choosing-from-many"};
    return names;
}

Rgb draw(const std::string& name)
{
    return draw(valuesOf().at(name)());
}

Rgb draw(const HudValues& values)
{
    TestFramebuffer target{size, size};
    glClearColor(0.2f, 0.4f, 0.6f, 1.0f); // the shadows show, and the blending counts
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    Hud hud{float(size), float(size), glm::ortho(0.0f, float(size), 0.0f, float(size)), nullLog()};
    hud.draw(values, 1234);
    const std::vector<std::uint8_t> rgba = target.pixels();
    Rgb rgb;
    for (std::size_t i = 0; i < rgba.size(); i += 4)
        rgb.insert(rgb.end(), {rgba[i], rgba[i + 1], rgba[i + 2]});
    return rgb;
}

fs::path recorded(const std::string& name)
{
    return fs::path{"tests/effects/data"} / ("hud-text-" + name + ".png");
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

} // namespace hudText
