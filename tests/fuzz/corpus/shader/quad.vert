v#version 440 core

// Full-screen quad of the bloom passes: clip-space corners, texture coordinates 0..1.
layout(location = 0) in vec3 position;
layout(location = 1) in vec2 textureCoordinate;

out vec2 texCoord;

void main()
{
    texCoord = textureCoordinate;
    gl_Position = vec4(position, 1.0);
}
