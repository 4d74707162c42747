/*
 * Uploads a fixed four-vertex strip once, in the constructor, and replays it on every draw. The
 * vertex array records the attribute layout and the buffer behind it, so draw binds nothing else.
 */
#include "render/resources/FullScreenQuad.h"

namespace {

// Clip-space x, y, z and texture u, v.
constexpr float quadVertices[4 * 5] = {
    -1.0f, 1.0f,  0.0f, 0.0f, 1.0f, //
    -1.0f, -1.0f, 0.0f, 0.0f, 0.0f, //
    1.0f,  1.0f,  0.0f, 1.0f, 1.0f, //
    1.0f,  -1.0f, 0.0f, 1.0f, 0.0f, //
};

} // namespace

FullScreenQuad::FullScreenQuad() : vertexArray{GlVertexArray::create()}, vertexBuffer{GlBuffer::create()}
{
    glBindVertexArray(vertexArray.get());
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer.get());
    glBufferData(GL_ARRAY_BUFFER, sizeof(quadVertices), quadVertices, GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 5 * sizeof(float), nullptr);
    glEnableVertexAttribArray(1);
    // The u, v pair starts after three floats, 12 bytes into each 20-byte vertex.
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, 5 * sizeof(float),
                          reinterpret_cast<const void*>(3 * sizeof(float)));
    glBindVertexArray(0);
}

void FullScreenQuad::draw() const
{
    glBindVertexArray(vertexArray.get());
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    glBindVertexArray(0);
}
