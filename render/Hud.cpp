#include "render/Hud.h"

#include "messaging/UIDFactory.h"
#include "render/AssetPaths.h"
#include "render/Pipeline.h"
#include "render/resources/Font.h"

#include <GL/glew.h>

#include <iomanip>
#include <sstream>
#include <string>

namespace {

constexpr int fontPixelSize = 36;

constexpr glm::vec3 aheadColor{0.2f, 1.0f, 0.2f};    // split below zero: faster than the best run
constexpr glm::vec3 behindColor{1.0f, 0.25f, 0.25f}; // above zero: slower

constexpr const char* helpLines[] = {"F1: toggle debug camera", "F2: toggle debug geometry",
                                     "W: accelerate",           "S: decelerate",
                                     "Mouse: rotate",           "R: reset",
                                     "M: mute / unmute sound"};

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

Hud::Hud(UIDFactory& uidFactory, float width, float height, const glm::mat4& projection)
    : ortho{projection}, windowWidth{width}, windowHeight{height}
{
    fontPipeline = std::make_shared<Pipeline>(assetPaths::fontShaderVert, assetPaths::fontShaderFrag,
                                              uidFactory.generate(), [this](const Pipeline* pipeline) {
                                                  glEnable(GL_BLEND);
                                                  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
                                                  pipeline->setUniform("textColor", textColor);
                                                  pipeline->setUniform("ortho", this->ortho);
                                              });
    font = std::make_shared<Font>(assetPaths::hudFont, fontPixelSize);
}

Hud::~Hud() = default;

void Hud::tick()
{
    if (splitTicksLeft > 0)
        --splitTicksLeft;
}

void Hud::showSplit(float seconds)
{
    split = seconds;
    splitTicksLeft = splitTicks;
}

void Hud::clearSplit()
{
    splitTicksLeft = 0;
}

std::optional<float> Hud::shownSplit() const
{
    return splitTicksLeft > 0 ? std::optional<float>{split} : std::nullopt;
}

void Hud::draw(int particleCount)
{
    drawLines(particleCount);
    drawSplit();
}

float Hud::scale() const
{
    return (windowHeight / static_cast<float>(font->pixelSize())) * 0.02f;
}

void Hud::drawLines(int particleCount) const
{
    const float textScale = scale();
    const float lineHeight = static_cast<float>(font->pixelSize()) * textScale;
    font->renderText(*fontPipeline, "Best(s): " + fixed3(bestTime) + " Current(s): " + fixed3(currentTime), 0.0f, 0.0f,
                     textScale);
    font->renderText(*fontPipeline, "F3: toggle Help / Spawned particles: " + std::to_string(particleCount), 0.0f,
                     windowHeight - lineHeight, textScale);
    if (!showHelp)
        return;
    float k = 2.0f;
    for (const char* line : helpLines)
        font->renderText(*fontPipeline, line, 0.0f, windowHeight - k++ * lineHeight, textScale);
}

// Centred one line above the times line, green when ahead of the best run, red when behind.
void Hud::drawSplit()
{
    if (splitTicksLeft == 0)
        return;
    const float textScale = scale();
    const std::string text = signedFixed3(split);
    const float x = (windowWidth - textWidth(*font, text, textScale)) / 2.0f;
    const glm::vec3 white = textColor;
    textColor = split < 0.0f ? aheadColor : split > 0.0f ? behindColor : white;
    font->renderText(*fontPipeline, text, x, static_cast<float>(font->pixelSize()) * textScale, textScale);
    textColor = white;
}
