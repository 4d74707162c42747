/*
 * Makes the next mipmap level on the CPU by averaging 2 x 2 blocks channel by channel, and tells
 * whether a size can be halved down to 1 x 1 without leaving texels out.
 */
#include "render/resources/MipLevel.h"

#include <algorithm>

namespace {

unsigned mean(unsigned a, unsigned b)
{
    return (a + b + 1) >> 1;
}

bool isPowerOfTwo(int size)
{
    return size > 0 && (size & (size - 1)) == 0;
}

} // namespace

MipLevel halveLevel(const unsigned char* texels, int width, int height, std::size_t rowBytes, int channels)
{
    // An odd side above 1 loses its last column or row: width 5 gives 2, read from columns 0 to 3.
    MipLevel next{std::max(1, width / 2), std::max(1, height / 2), {}};
    const auto texelBytes = static_cast<std::size_t>(channels);
    const std::size_t rowSize = static_cast<std::size_t>(next.width) * texelBytes;
    next.texels.resize(rowSize * static_cast<std::size_t>(next.height));
    // A side of 1 has no second texel; offset 0 pairs the texel with itself, which keeps its value
    // and stays inside the image.
    const std::size_t right = width > 1 ? texelBytes : 0;
    const std::size_t up = height > 1 ? rowBytes : 0;
    for (int y = 0; y < next.height; ++y) {
        const unsigned char* row = texels + static_cast<std::size_t>(2 * y) * rowBytes;
        unsigned char* out = next.texels.data() + static_cast<std::size_t>(y) * rowSize;
        for (int x = 0; x < next.width; ++x, row += 2 * right, out += texelBytes)
            for (std::size_t c = 0; c < texelBytes; ++c)
                out[c] = static_cast<unsigned char>(
                    mean(mean(row[c], row[c + right]), mean(row[c + up], row[c + up + right])));
    }
    return next;
}

bool halvesExactly(int width, int height)
{
    return isPowerOfTwo(width) && isPowerOfTwo(height);
}
