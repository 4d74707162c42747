#pragma once

#include "render/GlName.h"
#include "render/resources/Character.h"
#include "render/resources/GlyphBitmap.h"

#include <glm/vec2.hpp>

#include <iosfwd>
#include <map>
#include <string>
#include <vector>

class Pipeline;

// The first 128 character codes of a TrueType face, rasterised once at a pixel height into one
// texture (a GlyphAtlas), drawn as one textured quad per byte in screen pixels (origin bottom left,
// y up). Each call draws its text in one draw call; a glyph samples the atlas exactly as it would a
// texture of its own clamped to its edges.
class Font {
public:
    // Says FreeType's failures on `log` and carries on with the glyphs it could load. Needs a
    // current GL context.
    Font(const std::string& path, int pixelSize, std::ostream& log);

    // x, y: pen position of the first glyph on the baseline. A byte without a glyph is added as an
    // all-zero Character and draws nothing. No kerning, no line breaks.
    void renderText(const Pipeline& pipeline, const std::string& text, float x, float y, float scale);
    // Lines one under another, their pens at x: line i's baseline at top - (i + 1) * lineHeight.
    void renderLines(const Pipeline& pipeline, const std::vector<std::string>& lines, float x, float top,
                     float lineHeight, float scale);

    int pixelSize() const { return pixelSize_; }
    const std::map<char, Character>& characters() const { return characters_; }

private:
    void uploadAtlas(const std::vector<GlyphBitmap>& glyphs);
    void createVertexArray();
    void addLine(const std::string& text, float x, float y, float scale);
    void addGlyph(const Character& glyph, float x, float y, float scale);
    void drawVertices(const Pipeline& pipeline);

    std::map<char, Character> characters_;
    GlTexture atlas_; // coverage in the red channel, top row first
    glm::vec2 atlasSize_{1.0f};
    GlVertexArray vertexArray_;
    GlBuffer vertexBuffer_;       // the vertices of one call, uploaded whole
    std::vector<float> vertices_; // (x, y, u, v) per vertex, six per glyph with pixels
    int pixelSize_ = 0;
};

// The CPU half of Font: the glyphs of codes 0 to 127 of the face at `path` (absolute), rasterised at
// `pixelSize`, in code order. Says FreeType's failures on `log` as Font does and leaves out every
// glyph that did not load. Needs no GL context.
std::vector<GlyphBitmap> rasteriseGlyphs(const std::string& path, int pixelSize, std::ostream& log);
