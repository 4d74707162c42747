#version 440 core

in vec2 fromCentre;

layout(location = 0) out vec4 fragColor;

uniform vec4 color;

void main()
{
    // Round spark: full strength in the middle, gone at the sprite's inscribed circle.
    float falloff = clamp(1.0 - length(fromCentre), 0.0, 1.0);
    fragColor = vec4(color.rgb, color.a * falloff * falloff);
}
