#pragma once

#include "render/GlName.h"

// A framebuffer drawing into one floating-point colour texture (RGBA16F, linear filtering, clamped
// edges, colour attachment 0), with a depth renderbuffer when the scene is drawn into it. The
// scene target and the bloom's working targets are all of this type. Size fixed at construction.
class HdrTarget {
public:
    enum class Depth {
        None,
        Renderbuffer,
    };

    // Prints "Framebuffer not complete!" when the result cannot be drawn into. Leaves framebuffer
    // 0 bound. Needs a current GL context.
    HdrTarget(int width, int height, Depth depth);

    // Makes this the framebuffer that draws and reads.
    void bind() const;
    GLuint colorTexture() const { return color.get(); }

private:
    GlFramebuffer framebuffer;
    GlTexture color;
    GlRenderbuffer depth; // 0 without depth
};
