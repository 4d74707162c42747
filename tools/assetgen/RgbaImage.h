#pragma once

#include <filesystem>
#include <vector>

#include <glm/vec4.hpp>

namespace assetgen {

// RGBA picture in [0, 1] per channel with straight (not premultiplied) alpha, row 0 at the top.
class RgbaImage {
public:
    RgbaImage(int width, int height);

    int width() const { return columns; }
    int height() const { return rows; }
    glm::vec4& at(int x, int y) { return pixels[index(x, y)]; }
    const glm::vec4& at(int x, int y) const { return pixels[index(x, y)]; }

    // 32-bit PNG through FreeImage, best compression; channels are clamped to [0, 1]. The file
    // carries no time stamp, so the same picture gives the same bytes.
    bool savePng(const std::filesystem::path& path) const;

private:
    std::size_t index(int x, int y) const
    {
        return static_cast<std::size_t>(y) * static_cast<std::size_t>(columns) + static_cast<std::size_t>(x);
    }

    int columns;
    int rows;
    std::vector<glm::vec4> pixels;
};

} // namespace assetgen
