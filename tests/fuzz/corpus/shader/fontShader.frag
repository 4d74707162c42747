f#version 440 core

in vec2 texCoord;

layout(location = 0) out vec4 fragColor;

// Glyph coverage in the red channel.
layout(binding = 0) uniform sampler2D glyph;
uniform vec3 textColor;

void main()
{
    fragColor = vec4(textColor, texture(glyph, texCoord).r);
}
