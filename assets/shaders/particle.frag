#version 440 core

in vec2 fromCentre;
flat in vec4 sparkColor;

layout(location = 0) out vec4 fragColor;

void main()
{
    // Round spark: full strength in the middle, gone at the sprite's inscribed circle.
    float falloff = clamp(1.0 - length(fromCentre), 0.0, 1.0);
    fragColor = vec4(sparkColor.rgb, sparkColor.a * falloff * falloff);
}
