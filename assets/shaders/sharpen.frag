#version 440 core

// Sharpens the finished picture, drawn below the window's resolution, before it is stretched over
// the window: the stretch's bilinear filter softens edges and thin lines, and a light unsharp
// mask gives back what it takes, at a fraction of a sharper filter's cost in the stretch.
layout(location = 0) out vec4 fragColor;

layout(binding = 0) uniform sampler2D picture;
// The picture's texels, from (0, 0), GL's bottom-left corner. Reads are clamped into it.
uniform ivec2 region;

const float strength = 0.3;

vec3 fetch(ivec2 texel)
{
    return texelFetch(picture, clamp(texel, ivec2(0), region - 1), 0).rgb;
}

// Alpha 1: the pass replaces its target whether blending is on or not.
void main()
{
    ivec2 texel = ivec2(gl_FragCoord.xy);
    vec3 centre = fetch(texel);
    vec3 around = fetch(texel + ivec2(1, 0)) + fetch(texel - ivec2(1, 0));
    around += fetch(texel + ivec2(0, 1)) + fetch(texel - ivec2(0, 1));
    fragColor = vec4(clamp(centre + strength * (centre - 0.25 * around), 0.0, 1.0), 1.0);
}
