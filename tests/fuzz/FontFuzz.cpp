// Arbitrary bytes as the TrueType font, through the FreeType half of Font at the game's 36 px:
// every glyph that comes out is exactly as large as its size says.
#include "Require.h"
#include "ScratchFile.h"

#include "render/resources/Font.h"

#include <cstdlib>
#include <sstream>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static ScratchFile file{"font.ttf"};
    static std::ostringstream log; // what FreeType's failures say, written and dropped
    log.str("");
    for (const GlyphBitmap& glyph : rasteriseGlyphs(file.write(data, size).string(), 36, log)) {
        require(glyph.size.x >= 0 && glyph.size.y >= 0);
        require(glyph.coverage.size() == static_cast<std::size_t>(glyph.size.x) * glyph.size.y);
    }
    return 0;
}
