#include "render/Hud.h"

#include "render/AssetPaths.h"
#include "render/CourseListWindow.h"
#include "render/resources/Font.h"
#include "scene/HudValues.h"

#include <GL/glew.h>

#include <algorithm>
#include <array>
#include <iomanip>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr int fontPixelSize = 36;

constexpr glm::vec3 aheadColor{0.2f, 1.0f, 0.2f};    // split below zero: faster than the best run
constexpr glm::vec3 behindColor{1.0f, 0.25f, 0.25f}; // above zero: slower
constexpr glm::vec3 medalColor{1.0f, 0.84f, 0.2f};

std::string fixed3(float value)
{
    std::ostringstream text;
    text << std::fixed << std::setprecision(3) << value;
    return text.str();
}

// "+0.137" or "-0.412": the times line's three decimals with the sign always written.
std::string signedFixed3(float value)
{
    std::ostringstream text;
    text << std::fixed << std::setprecision(3) << std::showpos << value;
    return text.str();
}

// Width of a line of text in pixels, as Font::renderText advances the pen.
float textWidth(const Font& font, const std::string& text, float scale)
{
    float width = 0.0f;
    for (const char ch : text) {
        const auto glyph = font.characters().find(ch);
        if (glyph != font.characters().end())
            width += static_cast<float>(glyph->second.advance >> 6) * scale;
    }
    return width;
}

} // namespace

Hud::Hud(float width, float height, const glm::mat4& projection, std::ostream& log)
    : ortho{projection}, windowWidth{width}, windowHeight{height},
      fontPipeline{assetPaths::fontShaderVert, assetPaths::fontShaderFrag, log,
                   [this](const Pipeline* pipeline) {
                       glDisable(GL_DEPTH_TEST); // over the finished picture
                       glEnable(GL_BLEND);
                       glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
                       pipeline->setUniform("textColor", textColor);
                       pipeline->setUniform("ortho", this->ortho);
                   }},
      font{std::make_unique<Font>(assetPaths::hudFont, fontPixelSize, log)}
{
}

Hud::~Hud() = default;

void Hud::draw(const HudValues& values, int particleCount)
{
    drawLines(values, particleCount);
    drawSplit(values);
    drawMedals(values);
    if (values.isCourseListShown())
        drawCourseList(values);
    else
        drawPaused(values);
}

float Hud::scale() const
{
    return (windowHeight / static_cast<float>(font->pixelSize())) * 0.02f;
}

void Hud::drawLines(const HudValues& values, int particleCount) const
{
    const float textScale = scale();
    const float lineHeight = static_cast<float>(font->pixelSize()) * textScale;
    const std::string times =
        "Best(s): " + fixed3(values.bestSeconds()) + " Current(s): " + fixed3(values.currentSeconds());
    font->renderText(fontPipeline, times, 0.0f, 0.0f, textScale);
    drawRingCount(values, textWidth(*font, times, textScale));
    // The particle line and the help under it, in one draw.
    std::vector<std::string> top{values.keys().helpKey +
                                 ": toggle Help / Spawned particles: " + std::to_string(particleCount)};
    if (values.isHelpShown())
        top.insert(top.end(), values.helpLines().begin(), values.helpLines().end());
    font->renderLines(fontPipeline, top, 0.0f, windowHeight, lineHeight, textScale);
}

// On the times line, three spaces after the times, then the course's name beside the count.
void Hud::drawRingCount(const HudValues& values, float timesLineWidth) const
{
    // Without the guide the times line stays as it was: no count, no name.
    if (values.ringCountText().empty())
        return;
    std::string text = values.ringCountText();
    if (!values.courseName().empty())
        text += "   " + values.courseName();
    const float textScale = scale();
    font->renderText(fontPipeline, text, timesLineWidth + 3.0f * textWidth(*font, " ", textScale), 0.0f, textScale);
}

// In the middle of the window, half as large again as the HUD's lines, each over its shadow: the
// title, a row per course in columns (name, rings, best, author, medal; the chosen one green and
// marked) and the keys. When there are more rows than fit, those around the chosen one show, with a
// line above and below saying how many more there are; a name too long for the window is cut.
void Hud::drawCourseList(const HudValues& values)
{
    const std::vector<HudValues::CourseRow> rows = values.courseRows();
    const float textScale = scale() * 1.5f;
    const float lineHeight = static_cast<float>(font->pixelSize()) * textScale * 1.4f;
    const CourseListWindow shown = CourseListWindow::of(rows.size(), chosenRow(rows), listLines(lineHeight));
    const std::array<float, 5> widths = columnWidths(rows, textScale);
    const float gap = textWidth(*font, "   ", textScale);
    float total = 0.0f;
    for (const float width : widths)
        total += width + gap;
    const float left = (windowWidth - (total - gap)) / 2.0f;
    const std::size_t lines = shown.count + (shown.above > 0 ? 1 : 0) + (shown.below > 0 ? 1 : 0);
    float y = windowHeight / 2.0f + lineHeight * static_cast<float>(lines + 3) / 2.0f;
    drawCentred("Courses", y, textColor, textScale);
    y -= 1.5f * lineHeight;
    if (shown.above > 0) {
        drawCentred("^ " + std::to_string(shown.above) + " more", y, textColor, textScale);
        y -= lineHeight;
    }
    for (std::size_t index = shown.first; index < shown.first + shown.count; ++index) {
        drawCourseRow(rows[index], left, y, widths, textScale);
        y -= lineHeight;
    }
    if (shown.below > 0) {
        drawCentred("v " + std::to_string(shown.below) + " more", y, textColor, textScale);
        y -= lineHeight;
    }
    drawCentred(values.courseListKeys(), y - 0.5f * lineHeight, textColor, scale());
}

void Hud::drawCourseRow(const HudValues::CourseRow& row, float left, float y, const std::array<float, 5>& widths,
                        float textScale)
{
    const glm::vec3 color = row.chosen ? aheadColor : textColor;
    if (row.chosen)
        drawShadowed("> ", left - textWidth(*font, "> ", textScale), y, color, textScale);
    const std::array<std::string, 5> cells{cutToWidth(row.name, widths[0], textScale), row.rings, row.best, row.author,
                                           row.medal};
    const float gap = textWidth(*font, "   ", textScale);
    float x = left;
    for (std::size_t column = 0; column < widths.size(); ++column) {
        drawShadowed(cells[column], x, y, column == 4 ? medalColor : color, textScale);
        x += widths[column] + gap;
    }
}

// The widest cell of each column; the names' column narrower when the rows, with the marker
// before the chosen one and as much room after them, would not fit in the window.
std::array<float, 5> Hud::columnWidths(const std::vector<HudValues::CourseRow>& rows, float textScale) const
{
    std::array<float, 5> widths{};
    for (const HudValues::CourseRow& row : rows) {
        const std::array<const std::string*, 5> cells{&row.name, &row.rings, &row.best, &row.author, &row.medal};
        for (std::size_t column = 0; column < widths.size(); ++column)
            widths[column] = std::max(widths[column], textWidth(*font, *cells[column], textScale));
    }
    float total = 2.0f * textWidth(*font, "> ", textScale) - textWidth(*font, "   ", textScale);
    for (const float width : widths)
        total += width + textWidth(*font, "   ", textScale);
    const float room = 0.98f * windowWidth;
    if (total > room)
        widths[0] = std::max(widths[0] - (total - room), textWidth(*font, "MMMM...", textScale));
    return widths;
}

// Lines of rows, and of the lines that say there are more, that fit in the window between the
// HUD's top and bottom lines, under the title and over the keys.
std::size_t Hud::listLines(float lineHeight) const
{
    const float room = windowHeight - 6.0f * static_cast<float>(font->pixelSize()) * scale();
    const int lines = static_cast<int>(room / lineHeight) - 3;
    return static_cast<std::size_t>(std::max(lines, 3));
}

std::size_t Hud::chosenRow(const std::vector<HudValues::CourseRow>& rows)
{
    const auto chosen = std::find_if(rows.begin(), rows.end(), [](const HudValues::CourseRow& r) { return r.chosen; });
    return chosen == rows.end() ? 0 : static_cast<std::size_t>(chosen - rows.begin());
}

// The text as it is if it fits in `width`, else as much of it as fits with "..." after.
std::string Hud::cutToWidth(const std::string& text, float width, float textScale) const
{
    if (textWidth(*font, text, textScale) <= width)
        return text;
    std::string cut = text;
    while (!cut.empty() && textWidth(*font, cut + "...", textScale) > width)
        cut.pop_back();
    return cut + "...";
}

void Hud::drawShadowed(const std::string& text, float x, float y, glm::vec3 color, float textScale)
{
    const float offset = std::max(1.0f, windowHeight / 400.0f);
    textColor = glm::vec3{0.0f};
    font->renderText(fontPipeline, text, x + offset, y - offset, textScale);
    textColor = color;
    font->renderText(fontPipeline, text, x, y, textScale);
    textColor = glm::vec3{1.0f};
}

// Centred one line above the times line, green when ahead of the best run, red when behind.
void Hud::drawSplit(const HudValues& values)
{
    const std::optional<float> split = values.shownSplit();
    if (!split)
        return;
    const glm::vec3 color = *split < 0.0f ? aheadColor : *split > 0.0f ? behindColor : textColor;
    const std::string against = values.isAuthorGhost() ? " author" : "";
    drawCentred(signedFixed3(*split) + against, static_cast<float>(font->pixelSize()) * scale(), color);
}

// The next medal at the right end of the times line; the medal a finish won centred two lines
// above the split, in gold.
void Hud::drawMedals(const HudValues& values)
{
    const float textScale = scale();
    const std::string target = values.medalTargetText();
    if (!target.empty())
        font->renderText(fontPipeline, target, windowWidth - textWidth(*font, target + " ", textScale), 0.0f,
                         textScale);
    if (const std::optional<std::string> medal = values.shownMedal())
        drawCentred(*medal, 3.0f * static_cast<float>(font->pixelSize()) * textScale, medalColor);
}

// In the middle of the window, in the text's colour; the target ring's hint low in the middle,
// above the times, and a replay's line at the top in the middle.
void Hud::drawPaused(const HudValues& values)
{
    const float lineHeight = static_cast<float>(font->pixelSize()) * scale();
    if (values.isPaused())
        drawCentred(values.pausedLine(), windowHeight / 2.0f, textColor);
    if (!values.hintLine().empty())
        drawCentred(values.hintLine(), 1.5f * lineHeight, textColor);
    const std::string replay = values.replayLine();
    if (!replay.empty())
        drawCentred(replay, windowHeight - 2.2f * lineHeight, textColor);
}

void Hud::drawCentred(const std::string& text, float y, const glm::vec3& color)
{
    const float textScale = scale();
    const float x = (windowWidth - textWidth(*font, text, textScale)) / 2.0f;
    const glm::vec3 white = textColor;
    textColor = color;
    font->renderText(fontPipeline, text, x, y, textScale);
    textColor = white;
}

void Hud::drawCentred(const std::string& text, float y, glm::vec3 color, float textScale)
{
    drawShadowed(text, (windowWidth - textWidth(*font, text, textScale)) / 2.0f, y, color, textScale);
}
