#include "render/resources/Font.h"

#include "render/Pipeline.h"
#include "render/resources/GlyphAtlas.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_BITMAP_H

#include <filesystem>
#include <ostream>
#include <utility>

namespace {

constexpr int glyphCount = 128;
constexpr int maxGlyphScale = 8; // a glyph's largest side, in pixel sizes; real faces stay below 2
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

Font::Font(const std::string& path, int pixelSize, std::ostream& log)
{
    uploadAtlas(rasteriseGlyphs(std::filesystem::absolute(path).string(), pixelSize, log));
    pixelSize_ = pixelSize;
    createVertexArray();
}

void Font::uploadAtlas(const std::vector<GlyphBitmap>& glyphs)
{
    const GlyphAtlas atlas{glyphs};
    for (std::size_t index = 0; index < glyphs.size(); ++index) {
        const GlyphBitmap& glyph = glyphs[index];
        characters_.insert({glyph.code, Character{glyph.size, glyph.bearing, glyph.advance, atlas.origin(index)}});
    }
    atlasSize_ = glm::vec2{atlas.size()};
    atlas_ = GlTexture::create();
    glBindTexture(GL_TEXTURE_2D, atlas_.get());
    // Coverage rows are tightly packed. Left at 1 for every later upload of the game.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, atlas.size().x, atlas.size().y, 0, GL_RED, GL_UNSIGNED_BYTE,
                 atlas.coverage().data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glBindTexture(GL_TEXTURE_2D, 0);
}

void Font::createVertexArray()
{
    vertexArray_ = GlVertexArray::create();
    vertexBuffer_ = GlBuffer::create();
    glBindVertexArray(vertexArray_.get());
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_.get());
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 4, GL_FLOAT, GL_FALSE, 4 * sizeof(float), nullptr);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glBindVertexArray(0);
}

void Font::renderText(const Pipeline& pipeline, const std::string& text, float x, float y, float scale)
{
    vertices_.clear();
    addLine(text, x, y, scale);
    drawVertices(pipeline);
}

void Font::renderLines(const Pipeline& pipeline, const std::vector<std::string>& lines, float x, float top,
                       float lineHeight, float scale)
{
    vertices_.clear();
    for (std::size_t line = 0; line < lines.size(); ++line)
        addLine(lines[line], x, top - static_cast<float>(line + 1) * lineHeight, scale);
    drawVertices(pipeline);
}

void Font::addLine(const std::string& text, float x, float y, float scale)
{
    for (const char ch : text) {
        const Character& glyph = characters_[ch];
        if (glyph.size.x > 0 && glyph.size.y > 0)
            addGlyph(glyph, x, y, scale);
        x += static_cast<float>(glyph.advance >> 6) * scale;
    }
}

// Two triangles, in the order a quad over a texture of the glyph's own would take. The atlas's sides
// are powers of two, so the texel positions divide exactly: the filter sees the texels it would see
// in the glyph's own texture, with the same weights. Texture v grows down the bitmap from its top row.
void Font::addGlyph(const Character& glyph, float x, float y, float scale)
{
    const float xpos = x + static_cast<float>(glyph.bearing.x) * scale;
    const float ypos = y - static_cast<float>(glyph.size.y - glyph.bearing.y) * scale;
    const float w = static_cast<float>(glyph.size.x) * scale;
    const float h = static_cast<float>(glyph.size.y) * scale;
    const glm::vec2 first = glm::vec2{glyph.atlasOrigin} / atlasSize_;
    const glm::vec2 last = glm::vec2{glyph.atlasOrigin + glyph.size} / atlasSize_;
    vertices_.insert(vertices_.end(),
                     {
                         xpos,     ypos + h, first.x, first.y, // top left
                         xpos,     ypos,     first.x, last.y,  // bottom left
                         xpos + w, ypos,     last.x,  last.y,  // bottom right
                         xpos,     ypos + h, first.x, first.y, // top left
                         xpos + w, ypos,     last.x,  last.y,  // bottom right
                         xpos + w, ypos + h, last.x,  first.y, // top right
                     });
}

void Font::drawVertices(const Pipeline& pipeline)
{
    pipeline.use();
    if (vertices_.empty())
        return;
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, atlas_.get());
    glBindVertexArray(vertexArray_.get());
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_.get());
    // New storage for every call: the GL never copies a buffer that earlier draws still read.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(float)), vertices_.data(),
                 GL_STREAM_DRAW);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices_.size() / 4));
    glBindVertexArray(0);
    glBindTexture(GL_TEXTURE_2D, 0);
}

// FreeType lives only for the load: no FreeType object outlives the call.
std::vector<GlyphBitmap> rasteriseGlyphs(const std::string& path, int pixelSize, std::ostream& log)
{
    FT_Library library = nullptr;
    if (FT_Init_FreeType(&library))
        log << "ERROR::FREETYPE: Could not init FreeType Library" << std::endl;
    FT_Face face = nullptr;
    if (FT_New_Face(library, path.c_str(), 0, &face))
        log << "ERROR::FREETYPE: Failed to load font" << std::endl;
    FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(pixelSize));

    std::vector<GlyphBitmap> glyphs;
    for (int code = 0; code < glyphCount; ++code) {
        if (!loadAndRender(face, code, pixelSize)) {
            log << "ERROR::FREETYTPE: Failed to load Glyph" << std::endl;
            continue;
        }
        glyphs.push_back(glyphOf(library, code, face->glyph));
    }
    FT_Done_Face(face);
    FT_Done_FreeType(library);
    return glyphs;
}
