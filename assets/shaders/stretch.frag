#version 440 core

// Stretches the sharpened picture over the window with bilinear filtering, never reading beyond
// the centres of its edge texels.
in vec2 texCoord;

layout(location = 0) out vec4 fragColor;

layout(binding = 0) uniform sampler2D picture;
// The centres of the picture's first and last texels, in texture coordinates.
uniform vec2 firstTexel;
uniform vec2 lastTexel;

void main()
{
    fragColor = vec4(texture(picture, clamp(texCoord, firstTexel, lastTexel)).rgb, 1.0);
}
