#version 440 core

// One glyph corner: screen pixels (origin bottom left) and texture coordinate.
layout(location = 0) in vec4 vertex;

uniform mat4 ortho;

out vec2 texCoord;

void main()
{
    texCoord = vertex.zw;
    gl_Position = ortho * vec4(vertex.xy, 0.0, 1.0);
}
