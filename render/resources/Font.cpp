#include "render/resources/Font.h"

#include "render/Pipeline.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <filesystem>
#include <iostream>
#include <utility>

namespace {

constexpr int glyphCount = 128;
constexpr GLsizeiptr quadBytes = 6 * 4 * sizeof(float);

GlTexture uploadGlyph(const FT_Bitmap& bitmap)
{
    GlTexture texture = GlTexture::create();
    glBindTexture(GL_TEXTURE_2D, texture.get());
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RED, static_cast<GLsizei>(bitmap.width), static_cast<GLsizei>(bitmap.rows), 0,
                 GL_RED, GL_UNSIGNED_BYTE, bitmap.buffer);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    return texture;
}

} // namespace

Font::Font(const std::string& path, int pixelSize)
{
    loadGlyphs(std::filesystem::absolute(path).string(), pixelSize);
    createQuad();
}

// FreeType lives only for the load: no FreeType object outlives the constructor.
void Font::loadGlyphs(const std::string& path, int pixelSize)
{
    FT_Library library = nullptr;
    if (FT_Init_FreeType(&library))
        std::cout << "ERROR::FREETYPE: Could not init FreeType Library" << std::endl;
    FT_Face face = nullptr;
    if (FT_New_Face(library, path.c_str(), 0, &face))
        std::cout << "ERROR::FREETYPE: Failed to load font" << std::endl;
    FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(pixelSize));
    pixelSize_ = pixelSize;

    // Glyph rows are tightly packed. Left at 1 for every later upload of the game.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    for (int code = 0; code < glyphCount; ++code) {
        if (FT_Load_Char(face, static_cast<FT_ULong>(code), FT_LOAD_RENDER)) {
            std::cout << "ERROR::FREETYTPE: Failed to load Glyph" << std::endl;
            continue;
        }
        const FT_GlyphSlot slot = face->glyph;
        Character glyph;
        glyph.textureId = uploadGlyph(slot->bitmap);
        glyph.size = {static_cast<int>(slot->bitmap.width), static_cast<int>(slot->bitmap.rows)};
        glyph.bearing = {slot->bitmap_left, slot->bitmap_top};
        glyph.advance = static_cast<std::uint32_t>(slot->advance.x);
        characters_.insert({static_cast<char>(code), std::move(glyph)});
    }
    FT_Done_Face(face);
    FT_Done_FreeType(library);
}

void Font::createQuad()
{
    vertexArray_ = GlVertexArray::create();
    vertexBuffer_ = GlBuffer::create();
    glBindVertexArray(vertexArray_.get());
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_.get());
    glBufferData(GL_ARRAY_BUFFER, quadBytes, nullptr, GL_DYNAMIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 4, GL_FLOAT, GL_FALSE, 4 * sizeof(float), nullptr);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glBindVertexArray(0);
}

void Font::renderText(const Pipeline& pipeline, std::string text, float x, float y, float scale)
{
    pipeline.use();
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(vertexArray_.get());
    for (const char ch : text) {
        const Character& glyph = characters_[ch];
        drawGlyph(glyph, x, y, scale);
        x += static_cast<float>(glyph.advance >> 6) * scale;
    }
    glBindVertexArray(0);
    glBindTexture(GL_TEXTURE_2D, 0);
}

void Font::drawGlyph(const Character& glyph, float x, float y, float scale) const
{
    const float xpos = x + static_cast<float>(glyph.bearing.x) * scale;
    const float ypos = y - static_cast<float>(glyph.size.y - glyph.bearing.y) * scale;
    const float w = static_cast<float>(glyph.size.x) * scale;
    const float h = static_cast<float>(glyph.size.y) * scale;
    // Texture v = 0 is the bitmap's top row.
    const float vertices[6][4] = {
        {xpos, ypos + h, 0.0f, 0.0f}, {xpos, ypos, 0.0f, 1.0f},     {xpos + w, ypos, 1.0f, 1.0f},
        {xpos, ypos + h, 0.0f, 0.0f}, {xpos + w, ypos, 1.0f, 1.0f}, {xpos + w, ypos + h, 1.0f, 0.0f},
    };
    glBindTexture(GL_TEXTURE_2D, glyph.textureId.get());
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_.get());
    glBufferSubData(GL_ARRAY_BUFFER, 0, sizeof(vertices), vertices);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glDrawArrays(GL_TRIANGLES, 0, 6);
}
