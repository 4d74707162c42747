#include "render/resources/Font.h"

#include "render/Pipeline.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_BITMAP_H

#include <filesystem>
#include <iostream>
#include <utility>

namespace {

constexpr int glyphCount = 128;
constexpr int maxGlyphScale = 8; // a glyph's largest side, in pixel sizes; real faces stay below 2
constexpr GLsizeiptr quadBytes = 6 * 4 * sizeof(float);

GlTexture uploadGlyph(const GlyphBitmap& glyph)
{
    GlTexture texture = GlTexture::create();
    glBindTexture(GL_TEXTURE_2D, texture.get());
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RED, glyph.size.x, glyph.size.y, 0, GL_RED, GL_UNSIGNED_BYTE,
                 glyph.coverage.data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    return texture;
}

// The slot's bitmap as tightly packed 8-bit coverage, top row first. FreeType renders outlines as
// 8-bit grey, but a face's embedded bitmaps may be 1-, 2- or 4-bit, LCD or colour, with rows
// padded or stored bottom-up: all of them go through FT_Bitmap_Convert. Empty when that fails.
std::vector<unsigned char> coverageOf(FT_Library library, const FT_Bitmap& source)
{
    FT_Bitmap grey;
    FT_Bitmap_Init(&grey);
    std::vector<unsigned char> coverage;
    if (FT_Bitmap_Convert(library, &source, &grey, 1) == 0 && grey.num_grays > 1) {
        const unsigned rowBytes = static_cast<unsigned>(grey.pitch < 0 ? -grey.pitch : grey.pitch);
        coverage.reserve(static_cast<std::size_t>(grey.width) * grey.rows);
        for (unsigned row = 0; row < grey.rows; ++row) {
            const unsigned stored = grey.pitch < 0 ? grey.rows - 1 - row : row;
            const unsigned char* line = grey.buffer + static_cast<std::size_t>(stored) * rowBytes;
            for (unsigned x = 0; x < grey.width; ++x) // 0 .. num_grays - 1 onto 0 .. 255
                coverage.push_back(static_cast<unsigned char>(line[x] * 255u / (grey.num_grays - 1u)));
        }
    }
    FT_Bitmap_Done(library, &grey);
    return coverage;
}

GlyphBitmap glyphOf(FT_Library library, int code, FT_GlyphSlot slot)
{
    GlyphBitmap glyph;
    glyph.code = static_cast<char>(code);
    glyph.coverage = coverageOf(library, slot->bitmap);
    if (glyph.coverage.size() == static_cast<std::size_t>(slot->bitmap.width) * slot->bitmap.rows)
        glyph.size = {static_cast<int>(slot->bitmap.width), static_cast<int>(slot->bitmap.rows)};
    else
        glyph.coverage.clear(); // an unconvertible bitmap draws nothing but keeps its metrics
    glyph.bearing = {slot->bitmap_left, slot->bitmap_top};
    glyph.advance = static_cast<std::uint32_t>(slot->advance.x);
    return glyph;
}

// FT_Load_Char with FT_LOAD_RENDER, in two steps: a damaged face can scale a glyph to tens of
// thousands of pixels, which takes seconds to render and gigabytes to keep, so a glyph more than
// maxGlyphScale times the pixel size in either direction counts as one that did not load.
bool loadAndRender(FT_Face face, int code, int pixelSize)
{
    if (FT_Load_Char(face, static_cast<FT_ULong>(code), FT_LOAD_DEFAULT))
        return false;
    const FT_Glyph_Metrics& metrics = face->glyph->metrics; // 26.6 fixed point
    const FT_Pos limit = static_cast<FT_Pos>(maxGlyphScale) * pixelSize * 64;
    if (metrics.width > limit || metrics.height > limit)
        return false;
    if (FT_Render_Glyph(face->glyph, FT_RENDER_MODE_NORMAL))
        return false;
    const FT_Bitmap& bitmap = face->glyph->bitmap;
    return bitmap.width <= static_cast<unsigned>(limit / 64) && bitmap.rows <= static_cast<unsigned>(limit / 64);
}

} // namespace

Font::Font(const std::string& path, int pixelSize)
{
    uploadGlyphs(rasteriseGlyphs(std::filesystem::absolute(path).string(), pixelSize));
    pixelSize_ = pixelSize;
    createQuad();
}

void Font::uploadGlyphs(const std::vector<GlyphBitmap>& glyphs)
{
    // Glyph rows are tightly packed. Left at 1 for every later upload of the game.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    for (const GlyphBitmap& glyph : glyphs)
        characters_.insert({glyph.code, Character{uploadGlyph(glyph), glyph.size, glyph.bearing, glyph.advance}});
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

// FreeType lives only for the load: no FreeType object outlives the call.
std::vector<GlyphBitmap> rasteriseGlyphs(const std::string& path, int pixelSize)
{
    FT_Library library = nullptr;
    if (FT_Init_FreeType(&library))
        std::cout << "ERROR::FREETYPE: Could not init FreeType Library" << std::endl;
    FT_Face face = nullptr;
    if (FT_New_Face(library, path.c_str(), 0, &face))
        std::cout << "ERROR::FREETYPE: Failed to load font" << std::endl;
    FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(pixelSize));

    std::vector<GlyphBitmap> glyphs;
    for (int code = 0; code < glyphCount; ++code) {
        if (!loadAndRender(face, code, pixelSize)) {
            std::cout << "ERROR::FREETYTPE: Failed to load Glyph" << std::endl;
            continue;
        }
        glyphs.push_back(glyphOf(library, code, face->glyph));
    }
    FT_Done_Face(face);
    FT_Done_FreeType(library);
    return glyphs;
}
