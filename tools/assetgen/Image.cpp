/*
 * Keeps a picture as one row-major array of float colours and converts it to an 8-bit FreeImage
 * bitmap only while saving, reporting failure through the returned bool.
 */
#include "Image.h"

#include <cmath>

#include <FreeImage.h>
#include <glm/common.hpp>

namespace assetgen {
namespace {

BYTE toByte(float channel)
{
    // Clamping must come before the cast, which would wrap: 1.2 gives 306, stored as 50. Rounding
    // to nearest turns 0.5 into 128.
    return static_cast<BYTE>(std::lround(glm::clamp(channel, 0.0f, 1.0f) * 255.0f));
}

} // namespace

Image::Image(int width, int height)
    : columns{width}, rows{height}, pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height))
{
}

bool Image::saveJpeg(const std::filesystem::path& path, int quality) const
{
    FIBITMAP* bitmap = FreeImage_Allocate(columns, rows, 24);
    if (!bitmap)
        return false;
    for (int y = 0; y < rows; ++y) {
        // Asked for row by row because FreeImage pads rows to a multiple of four bytes.
        BYTE* line = FreeImage_GetScanLine(bitmap, rows - 1 - y);
        for (int x = 0; x < columns; ++x) {
            const glm::vec3& colour = at(x, y);
            BYTE* pixel = line + 3 * x;
            // The byte order within a pixel depends on the platform, so the channels go through
            // FreeImage's offsets.
            pixel[FI_RGBA_RED] = toByte(colour.r);
            pixel[FI_RGBA_GREEN] = toByte(colour.g);
            pixel[FI_RGBA_BLUE] = toByte(colour.b);
        }
    }
    const bool saved = FreeImage_Save(FIF_JPEG, bitmap, path.string().c_str(), quality | JPEG_OPTIMIZE) != FALSE;
    FreeImage_Unload(bitmap);
    return saved;
}

} // namespace assetgen
