#pragma once

#include "render/GlName.h"

#include <GL/glew.h>

#include <cstddef>
#include <filesystem>
#include <iosfwd>
#include <memory>
#include <optional>

struct FIBITMAP;

// An image file decoded by FreeImage, rows bottom-up and padded to 4 bytes, with the GL formats
// it uploads as. The CPU half of loadTextureImage: needs no GL context.
struct TextureImage {
    struct BitmapDeleter {
        void operator()(FIBITMAP* image) const;
    };

    std::unique_ptr<FIBITMAP, BitmapDeleter> bitmap;
    GLenum internalFormat = 0; // GL_RGBA8, GL_RGB8 or GL_R8
    GLenum format = 0;         // GL_BGRA, GL_BGR or GL_RED

    unsigned width() const;
    unsigned height() const;
    const unsigned char* bits() const;
    std::size_t rowBytes() const; // the padded row
    int channels() const;         // bytes per texel: 1, 3 or 4
};

// The image at `path`, its format chosen by the file name's extension, when it is an 8-, 24- or
// 32-bit bitmap no wider and no taller than `maxSize`. The size is read from the header before
// any pixel is decoded: a JPEG claiming 65500 x 65500 would otherwise decode into gigabytes.
std::optional<TextureImage> decodeTextureImage(const std::filesystem::path& path, unsigned maxSize);

// Caps the working memory of the JPEG decoder (JPEGMEM, unless already set) at 256 MB. Even for
// the header alone, the decoder sets up for the whole picture, and a damaged file whose scans ask
// for the full picture at 65000 x 63000 pixels took gigabytes before its size could be checked;
// with the cap it fails to load like any broken file. Sets the environment, so call it first
// thing, before any other thread runs.
void capJpegDecoderMemory();

// Decodes an 8-, 24- or 32-bit image with FreeImage into a new mipmapped GL texture on the
// given unit (GL_TEXTURE0, ...), which stays active. Says "DDS Image "<path>" has been loaded
// succesfully." or "Could not load DDS image." on `log` (no line end either way); on failure
// texture is left untouched and no GL texture is made.
void loadTextureImage(const std::filesystem::path& path, GlTexture& texture, GLenum unit, std::ostream& log);
