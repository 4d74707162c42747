#pragma once

#include "render/GlName.h"
#include "render/resources/Character.h"
#include "render/resources/GlyphBitmap.h"

#include <GL/glew.h>

#include <map>
#include <string>
#include <vector>

class Pipeline;

// The first 128 character codes of a TrueType face, rasterised once at a pixel height, drawn as one
// textured quad per byte in screen pixels (origin bottom left, y up).
class Font {
public:
    // Reports FreeType failures on the console and carries on with the glyphs it could load.
    Font(const std::string& path, int pixelSize); // needs a current GL context

    // x, y: pen position of the first glyph on the baseline. A byte without a glyph is added as an
    // all-zero Character and draws nothing. No kerning, no line breaks.
    void renderText(const Pipeline& pipeline, std::string text, float x, float y, float scale);

    int pixelSize() const { return pixelSize_; }
    const std::map<char, Character>& characters() const { return characters_; }

private:
    void uploadGlyphs(const std::vector<GlyphBitmap>& glyphs);
    void createQuad();
    void drawGlyph(const Character& glyph, float x, float y, float scale) const;

    std::map<char, Character> characters_;
    GlVertexArray vertexArray_;
    GlBuffer vertexBuffer_; // six (x, y, u, v) vertices, rewritten for every glyph
    int pixelSize_ = 0;
};

// The CPU half of Font: the glyphs of codes 0 to 127 of the face at `path` (absolute), rasterised at
// `pixelSize`, in code order. Prints FreeType's failures as Font does and leaves out every glyph
// that did not load. Needs no GL context.
std::vector<GlyphBitmap> rasteriseGlyphs(const std::string& path, int pixelSize);
