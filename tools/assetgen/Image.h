#pragma once

#include <filesystem>
#include <vector>

#include <glm/vec3.hpp>

namespace assetgen {

// Linear RGB picture in [0, 1] per channel, row 0 at the top as the picture is seen.
class Image {
public:
    Image(int width, int height);

    int width() const { return columns; }
    int height() const { return rows; }
    glm::vec3& at(int x, int y) { return pixels[index(x, y)]; }
    const glm::vec3& at(int x, int y) const { return pixels[index(x, y)]; }

    // 24-bit JPEG through FreeImage (which stores rows bottom-up, so the top row is written last);
    // quality 1..100. Channels are clamped to [0, 1].
    bool saveJpeg(const std::filesystem::path& path, int quality) const;

private:
    std::size_t index(int x, int y) const
    {
        return static_cast<std::size_t>(y) * static_cast<std::size_t>(columns) + static_cast<std::size_t>(x);
    }

    int columns;
    int rows;
    std::vector<glm::vec3> pixels;
};

} // namespace assetgen
