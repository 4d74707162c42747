#include "render/resources/TextureImage.h"

#include "render/resources/MipLevel.h"

#include <FreeImage.h>

#include <algorithm>
#include <bit>
#include <cstdlib>
#include <iomanip>
#include <ostream>
#include <string>

namespace {

using Bitmap = std::unique_ptr<FIBITMAP, TextureImage::BitmapDeleter>;

// Chooses the GL formats; false for anything but an 8-, 24- or 32-bit bitmap.
bool choosePixelFormat(TextureImage& image)
{
    if (FreeImage_GetImageType(image.bitmap.get()) != FIT_BITMAP)
        return false;
    const unsigned bitsPerPixel = FreeImage_GetBPP(image.bitmap.get());
    if (bitsPerPixel == 32) {
        image.internalFormat = GL_RGBA8;
        image.format = GL_BGRA;
    } else if (bitsPerPixel == 24) {
        image.internalFormat = GL_RGB8;
        image.format = GL_BGR;
    } else if (bitsPerPixel == 8) {
        image.internalFormat = GL_R8;
        image.format = GL_RED;
    } else {
        return false;
    }
    return true;
}

bool fits(FIBITMAP* bitmap, unsigned maxSize)
{
    return FreeImage_GetWidth(bitmap) <= maxSize && FreeImage_GetHeight(bitmap) <= maxSize;
}

unsigned maxTextureSize()
{
    GLint maxSize = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxSize);
    return maxSize > 0 ? static_cast<unsigned>(maxSize) : 0;
}

// Down to 1 x 1, as glGenerateMipmap makes them.
GLsizei levelCount(unsigned width, unsigned height)
{
    return static_cast<GLsizei>(std::bit_width(std::max(width, height)));
}

// The smaller levels are made here rather than by glGenerateMipmap when the sizes halve exactly:
// the same texels (see MipLevel.h) without the draws the driver runs for them, which on a
// software renderer are the dearest part of loading a texture (the first one builds the driver's
// blit program). Rows are tightly packed.
void uploadSmallerLevels(const TextureImage& image)
{
    const auto width = static_cast<int>(image.width());
    const auto height = static_cast<int>(image.height());
    if (!halvesExactly(width, height)) {
        glGenerateMipmap(GL_TEXTURE_2D);
        return;
    }
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    const auto texelBytes = static_cast<std::size_t>(image.channels());
    MipLevel level = halveLevel(image.bits(), width, height, image.rowBytes(), image.channels());
    for (GLint n = 1;; ++n) {
        glTexSubImage2D(GL_TEXTURE_2D, n, 0, 0, level.width, level.height, image.format, GL_UNSIGNED_BYTE,
                        level.texels.data());
        if (level.width == 1 && level.height == 1)
            return;
        const std::size_t rowBytes = static_cast<std::size_t>(level.width) * texelBytes;
        level = halveLevel(level.texels.data(), level.width, level.height, rowBytes, image.channels());
    }
}

// Storage for the whole chain at once, so that no level reallocates the texture.
GlTexture upload(const TextureImage& image, GLenum unit)
{
    GlTexture texture = GlTexture::create();
    glActiveTexture(unit);
    glBindTexture(GL_TEXTURE_2D, texture.get());
    glTexStorage2D(GL_TEXTURE_2D, levelCount(image.width(), image.height()), image.internalFormat,
                   static_cast<GLsizei>(image.width()), static_cast<GLsizei>(image.height()));

    // rows are padded to 4 bytes by the image loader, so upload with alignment 4
    GLint previousAlignment = 4;
    glGetIntegerv(GL_UNPACK_ALIGNMENT, &previousAlignment);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    // rows bottom-up as FreeImage keeps them: v = 0 is the bottom of the picture
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, static_cast<GLsizei>(image.width()), static_cast<GLsizei>(image.height()),
                    image.format, GL_UNSIGNED_BYTE, image.bits());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    uploadSmallerLevels(image);
    glPixelStorei(GL_UNPACK_ALIGNMENT, previousAlignment);
    glBindTexture(GL_TEXTURE_2D, 0);
    return texture;
}

} // namespace

void TextureImage::BitmapDeleter::operator()(FIBITMAP* image) const
{
    FreeImage_Unload(image);
}

unsigned TextureImage::width() const
{
    return FreeImage_GetWidth(bitmap.get());
}

unsigned TextureImage::height() const
{
    return FreeImage_GetHeight(bitmap.get());
}

const unsigned char* TextureImage::bits() const
{
    return FreeImage_GetBits(bitmap.get());
}

std::size_t TextureImage::rowBytes() const
{
    return FreeImage_GetPitch(bitmap.get());
}

int TextureImage::channels() const
{
    return static_cast<int>(FreeImage_GetBPP(bitmap.get()) / 8);
}

std::optional<TextureImage> decodeTextureImage(const std::filesystem::path& path, unsigned maxSize)
{
    const std::string name = path.string();
    const FREE_IMAGE_FORMAT format = FreeImage_GetFIFFromFilename(name.c_str());
    TextureImage image;
    image.bitmap = Bitmap{FreeImage_Load(format, name.c_str(), FIF_LOAD_NOPIXELS)};
    if (!image.bitmap || !fits(image.bitmap.get(), maxSize))
        return std::nullopt;
    // The header alone so far; a format without a header-only mode has decoded everything already.
    if (!FreeImage_HasPixels(image.bitmap.get()))
        image.bitmap = Bitmap{FreeImage_Load(format, name.c_str(), 0)};
    // The header may promise a size the pixel data does not keep to.
    if (!image.bitmap || !fits(image.bitmap.get(), maxSize) || !image.bits() || !choosePixelFormat(image))
        return std::nullopt;
    return image;
}

void capJpegDecoderMemory()
{
    setenv("JPEGMEM", "256m", 0);
}

void loadTextureImage(const std::filesystem::path& path, GlTexture& texture, GLenum unit, std::ostream& log)
{
    const std::optional<TextureImage> image = decodeTextureImage(path, maxTextureSize());
    if (!image) {
        log << "Could not load DDS image.";
        return;
    }
    log << "DDS Image " << std::quoted(path.string()) << " has been loaded succesfully.";
    texture = upload(*image, unit);
}
