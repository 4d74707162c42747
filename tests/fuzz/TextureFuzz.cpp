// Arbitrary bytes as a texture's JPEG and its "_specular" companion, through the CPU half of
// loadTextureImage (header check, decoding, format choice). The first four bytes (little endian)
// give the colour image's length; the companion is the rest, and exists only when there is a rest.
#include "Require.h"
#include "ScratchFile.h"

#include "render/resources/Texture.h"
#include "render/resources/TextureImage.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace {

// Well below the 16384 of Mesa's software renderer, so that a small file claiming a large
// picture decodes in milliseconds, not seconds: the check is the same at any limit.
constexpr unsigned maxSize = 1024;

void check(const std::filesystem::path& path)
{
    const std::optional<TextureImage> image = decodeTextureImage(path, maxSize);
    if (!image)
        return;
    require(image->width() <= maxSize && image->height() <= maxSize && image->bits());
    // Read the last byte of the last padded row: the upload reads that far.
    const unsigned bytesPerPixel = image->format == GL_RED ? 1 : image->format == GL_BGR ? 3 : 4;
    const std::size_t rowBytes = (static_cast<std::size_t>(image->width()) * bytesPerPixel + 3) / 4 * 4;
    if (image->height() > 0 && rowBytes > 0) {
        const volatile unsigned char last = image->bits()[rowBytes * image->height() - 1];
        (void)last;
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    capJpegDecoderMemory(); // as the game does
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static ScratchFile colour{"fuzzed.jpg"};
    static ScratchFile specular{"fuzzed_specular.jpg"};
    require(specularPathOf(colour.path()) == specular.path().string());

    std::uint32_t colourLength = 0;
    std::memcpy(&colourLength, data, std::min<std::size_t>(size, 4));
    const std::size_t rest = size > 4 ? size - 4 : 0;
    const std::size_t split = std::min<std::size_t>(colourLength, rest);
    colour.write(data + (size > 4 ? 4 : size), split);
    if (rest > split)
        specular.write(data + 4 + split, rest - split);
    else
        specular.remove();

    check(colour.path());
    if (std::filesystem::exists(specular.path()))
        check(specular.path());
    return 0;
}
