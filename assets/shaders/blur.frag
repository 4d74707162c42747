#version 440 core

// Blurs the half-size bright parts along one axis with a Gaussian kernel; a horizontal and a
// vertical pass make the glow.
layout(location = 0) out vec4 fragColor;

layout(binding = 0) uniform sampler2D image;
uniform bool horizontal;
// The texels of the input that hold the picture, from (0, 0), GL's bottom-left corner: fewer
// than the target's when the scene is drawn smaller. Reads are clamped into it, so whatever lies
// beyond is never read.
uniform ivec2 region;

// Gaussian with sigma 1.45 half-size texels, cut at 3, normalised; index = distance in texels.
// With the halving before and the filtered read back up after, one pass along each axis spreads
// the glow as far as ten passes of a 5-tap kernel (sigma 2, cut at 2) at full resolution.
const float weights[4] = float[](0.2790, 0.2199, 0.1078, 0.0328);

vec3 fetch(ivec2 texel)
{
    return texelFetch(image, clamp(texel, ivec2(0), region - 1), 0).rgb;
}

// Alpha 1: the passes replace their targets whether blending is on or not.
void main()
{
    ivec2 texel = ivec2(gl_FragCoord.xy);
    ivec2 step = horizontal ? ivec2(1, 0) : ivec2(0, 1);
    vec3 sum = fetch(texel) * weights[0];
    for (int i = 1; i < 4; ++i)
        sum += (fetch(texel + step * i) + fetch(texel - step * i)) * weights[i];
    fragColor = vec4(sum, 1.0);
}
