#pragma once

#include "render/GlName.h"

// Two triangles covering the viewport, as a strip: attribute 0 is the clip-space position
// (x, y, z), attribute 1 the texture coordinate (u, v), (0, 0) at the bottom left. One serves
// every full-screen pass.
class FullScreenQuad {
public:
    FullScreenQuad(); // needs a current GL context

    // Draws with the program that is current; leaves no vertex array bound.
    void draw() const;

private:
    GlVertexArray vertexArray;
    GlBuffer vertexBuffer;
};
