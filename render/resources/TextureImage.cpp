#include "render/resources/TextureImage.h"

#include <FreeImage.h>

#include <iomanip>
#include <iostream>
#include <memory>
#include <optional>

namespace {

struct BitmapDeleter {
    void operator()(FIBITMAP* bitmap) const { FreeImage_Unload(bitmap); }
};
using Bitmap = std::unique_ptr<FIBITMAP, BitmapDeleter>;

struct PixelFormat {
    GLint internalFormat;
    GLenum format;
};

std::optional<PixelFormat> pixelFormatOf(FIBITMAP* bitmap)
{
    if (FreeImage_GetImageType(bitmap) != FIT_BITMAP)
        return std::nullopt;
    switch (FreeImage_GetBPP(bitmap)) {
    case 32: return PixelFormat{GL_RGBA, GL_BGRA};
    case 24: return PixelFormat{GL_RGB, GL_BGR};
    case 8: return PixelFormat{GL_RED, GL_RED};
    default: return std::nullopt;
    }
}

bool fitsTextureLimit(FIBITMAP* bitmap)
{
    GLint maxSize = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxSize);
    return FreeImage_GetWidth(bitmap) <= static_cast<unsigned>(maxSize) &&
        FreeImage_GetHeight(bitmap) <= static_cast<unsigned>(maxSize);
}

// The decoded image, or null when it cannot be read or is larger than a GL texture may be. The
// size comes from the header first: a JPEG claiming 65500 x 65500 would otherwise decode into
// tens of gigabytes.
Bitmap decode(FREE_IMAGE_FORMAT format, const std::string& path)
{
    Bitmap header{FreeImage_Load(format, path.c_str(), FIF_LOAD_NOPIXELS)};
    if (!header || !fitsTextureLimit(header.get()))
        return nullptr;
    if (FreeImage_HasPixels(header.get()))
        return header; // this format has no header-only mode and decoded everything
    return Bitmap{FreeImage_Load(format, path.c_str(), 0)};
}

GlTexture upload(FIBITMAP* bitmap, PixelFormat pixelFormat, GLenum unit)
{
    GlTexture texture = GlTexture::create();
    glActiveTexture(unit);
    glBindTexture(GL_TEXTURE_2D, texture.get());

    // rows are padded to 4 bytes by the image loader, so upload with alignment 4
    GLint previousAlignment = 4;
    glGetIntegerv(GL_UNPACK_ALIGNMENT, &previousAlignment);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    // rows bottom-up as FreeImage keeps them: v = 0 is the bottom of the picture
    glTexImage2D(GL_TEXTURE_2D, 0, pixelFormat.internalFormat, static_cast<GLsizei>(FreeImage_GetWidth(bitmap)),
                 static_cast<GLsizei>(FreeImage_GetHeight(bitmap)), 0, pixelFormat.format, GL_UNSIGNED_BYTE,
                 FreeImage_GetBits(bitmap));
    glPixelStorei(GL_UNPACK_ALIGNMENT, previousAlignment);

    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glGenerateMipmap(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, 0);
    return texture;
}

} // namespace

void loadTextureImage(const std::filesystem::path& path, GlTexture& texture, GLenum unit)
{
    const std::string name = path.string();
    const Bitmap bitmap = decode(FreeImage_GetFIFFromFilename(name.c_str()), name);
    const std::optional<PixelFormat> pixelFormat = bitmap ? pixelFormatOf(bitmap.get()) : std::nullopt;
    if (!pixelFormat) {
        std::cout << "Could not load DDS image.";
        return;
    }
    std::cout << "DDS Image " << std::quoted(name) << " has been loaded succesfully.";
    texture = upload(bitmap.get(), *pixelFormat, unit);
}
