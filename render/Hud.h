#pragma once

#include "render/Pipeline.h"
#include "scene/HudValues.h"

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include <array>
#include <cstddef>
#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

class Font;

// The text over the finished picture, at the window's full resolution: the times line at the
// bottom with the target ring's count beside it, the particle line at the top, the help lines
// under it, and the split time of the last ring centred above the times line; while the game is
// paused, a line in the middle saying so and naming the key that goes on, or the course list
// when it shows. HUD lines are 2 % of the window's height. What the lines say comes from
// HudValues.
class Hud {
public:
    // width and height in pixels; projection maps pixels (origin bottom-left) to clip space. A
    // font or shader that fails to load is said on `log`. Needs a current GL context.
    Hud(float width, float height, const glm::mat4& projection, std::ostream& log);
    ~Hud();

    Hud(const Hud&) = delete;
    Hud& operator=(const Hud&) = delete;

    // Draws every line with blending on; particleCount is the frame's spawned sparks.
    void draw(const HudValues& values, int particleCount);

private:
    float scale() const;
    void drawLines(const HudValues& values, int particleCount) const;
    void drawSplit(const HudValues& values);
    void drawRingCount(const HudValues& values, float timesLineWidth) const;
    void drawPaused(const HudValues& values);
    void drawCourseList(const HudValues& values);
    void drawCourseRow(const HudValues::CourseRow& row, float left, float y, const std::array<float, 5>& widths,
                       float textScale);
    std::array<float, 5> columnWidths(const std::vector<HudValues::CourseRow>& rows, float textScale) const;
    std::size_t listLines(float lineHeight) const;
    static std::size_t chosenRow(const std::vector<HudValues::CourseRow>& rows);
    std::string cutToWidth(const std::string& text, float width, float textScale) const;
    void drawMedals(const HudValues& values);
    void drawCentred(const std::string& text, float y, const glm::vec3& color);
    // Centred at this scale, over its shadow.
    void drawCentred(const std::string& text, float y, glm::vec3 color, float textScale);
    void drawShadowed(const std::string& text, float x, float y, glm::vec3 color, float textScale);

    glm::vec3 textColor{1.0f};
    glm::mat4 ortho;
    float windowWidth;  // pixels
    float windowHeight; // pixels
    Pipeline fontPipeline;
    std::unique_ptr<Font> font;
};
