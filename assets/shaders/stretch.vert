#version 440 core

// The full-screen quad of the stretch: texture coordinates over the part of the picture that
// holds it.
layout(location = 0) in vec3 position;
layout(location = 1) in vec2 textureCoordinate;

// The picture's share of its texture's width and height.
uniform vec2 extent;

out vec2 texCoord;

void main()
{
    texCoord = textureCoordinate * extent;
    gl_Position = vec4(position, 1.0);
}
