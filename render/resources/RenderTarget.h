#pragma once

#include "render/GlName.h"

#include <iosfwd>

// A framebuffer drawing into one colour texture (linear filtering, clamped edges, colour
// attachment 0), with a depth renderbuffer when the scene is drawn into it. The colour is
// floating point (RGBA16F) for the scene and the bloom's working targets, which hold light above
// white, or 8 bits a channel for a finished picture. Size fixed at construction.
class RenderTarget {
public:
    enum class Depth {
        None,
        Renderbuffer,
    };
    enum class Color {
        Hdr,     // RGBA16F
        Display, // RGBA8: tone-mapped colours in 0..1
    };

    // Says "Framebuffer not complete!" on `log` when the result cannot be drawn into. Leaves
    // framebuffer 0 bound. Needs a current GL context.
    RenderTarget(int width, int height, Depth depth, Color color, std::ostream& log);

    // Makes this the framebuffer that draws and reads.
    void bind() const;
    GLuint colorTexture() const { return color.get(); }

private:
    GlFramebuffer framebuffer;
    GlTexture color;
    GlRenderbuffer depth; // 0 without depth
};
