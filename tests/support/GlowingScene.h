#pragma once

#include <glm/vec4.hpp>

#include <cmath>
#include <vector>

// Something like a frame of the game as the HDR scene target holds it, fixed: a sky below white,
// the target ring glowing far above it, a thin ring just above white and a row of sparks. RGBA
// texels, bottom row first, for a bloom to work on.
inline std::vector<glm::vec4> glowingScene(int width, int height)
{
    const float centreX = 0.5f * float(width);
    const float centreY = 0.5f * float(height);
    std::vector<glm::vec4> texels;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            glm::vec4 color{0.3f + 0.5f * float(y) / float(height), 0.5f, 0.8f, 1.0f};
            const float fromCentre = std::hypot(float(x) - centreX, float(y) - centreY);
            if (std::abs(fromCentre - 120.0f) < 8.0f)
                color = {0.0f, 6.0f, 0.0f, 1.0f};
            if (std::abs(fromCentre - 200.0f) < 1.0f)
                color = {0.0f, 3.0f, 0.0f, 1.0f};
            if (std::abs(float(y) - 0.12f * float(height)) < 6.0f && x % 24 < 8)
                color = {4.0f, 1.9f, 0.0f, 1.0f};
            texels.push_back(color);
        }
    return texels;
}
