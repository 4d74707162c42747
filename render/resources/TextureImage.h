#pragma once

#include "render/GlName.h"

#include <filesystem>

// Decodes an 8-, 24- or 32-bit image with FreeImage into a new mipmapped GL texture on the
// given unit (GL_TEXTURE0, ...), which stays active. Prints "DDS Image "<path>" has been loaded
// succesfully." or "Could not load DDS image." (no line end either way); on failure texture is
// left untouched and no GL texture is made.
void loadTextureImage(const std::filesystem::path& path, GlTexture& texture, GLenum unit);
