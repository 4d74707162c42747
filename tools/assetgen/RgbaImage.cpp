/*
 * Keeps a picture with alpha as one row-major float array and converts it to a 32-bit FreeImage
 * bitmap while saving. The bitmap lives only inside savePng, which returns false if it cannot be
 * allocated or written.
 */
#include "RgbaImage.h"

#include <cmath>

#include <FreeImage.h>
#include <glm/common.hpp>

namespace assetgen {
namespace {

BYTE toByte(float channel)
{
    // Values outside [0, 1] have to be clamped first, because the cast keeps only the low eight
    // bits: -1 would become 1 instead of 0. Rounding to nearest takes 0.25 (63.75) to 64.
    return static_cast<BYTE>(std::lround(glm::clamp(channel, 0.0f, 1.0f) * 255.0f));
}

} // namespace

RgbaImage::RgbaImage(int width, int height)
    : columns{width}, rows{height}, pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height))
{
}

bool RgbaImage::savePng(const std::filesystem::path& path) const
{
    FIBITMAP* bitmap = FreeImage_Allocate(columns, rows, 32);
    if (!bitmap)
        return false;
    for (int y = 0; y < rows; ++y) {
        // FreeImage keeps rows bottom-up.
        BYTE* line = FreeImage_GetScanLine(bitmap, rows - 1 - y);
        for (int x = 0; x < columns; ++x) {
            const glm::vec4& colour = at(x, y);
            // Four bytes per pixel, matching the 32 bits allocated above; the offsets below hide
            // the platform's channel order.
            BYTE* pixel = line + 4 * x;
            pixel[FI_RGBA_RED] = toByte(colour.r);
            pixel[FI_RGBA_GREEN] = toByte(colour.g);
            pixel[FI_RGBA_BLUE] = toByte(colour.b);
            pixel[FI_RGBA_ALPHA] = toByte(colour.a);
        }
    }
    const bool saved = FreeImage_Save(FIF_PNG, bitmap, path.string().c_str(), PNG_Z_BEST_COMPRESSION) != FALSE;
    // Freed whether or not the save worked, so the result is kept in `saved` first.
    FreeImage_Unload(bitmap);
    return saved;
}

} // namespace assetgen
