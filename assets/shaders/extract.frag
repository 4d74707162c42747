#version 440 core

// The bright parts of the scene at half its resolution, where the glow is blurred: each texel is
// the mean of the four scene texels it covers, each of them counted only if it is brighter than
// white by itself.
layout(location = 0) out vec4 fragColor;

layout(binding = 0) uniform sampler2D scene;
// The scene's texels that hold the picture, from (0, 0), GL's bottom-left corner: all of them at
// full scale, fewer when the scene is drawn smaller. Reads are clamped into it.
uniform ivec2 region;

vec3 brightPart(ivec2 texel)
{
    vec3 color = texelFetch(scene, clamp(texel, ivec2(0), region - 1), 0).rgb;
    float luminance = dot(color, vec3(0.2126, 0.7152, 0.0722));
    return luminance > 1.0 ? color : vec3(0.0);
}

// Alpha 1: the pass replaces its target whether blending is on or not.
void main()
{
    ivec2 corner = 2 * ivec2(gl_FragCoord.xy);
    vec3 sum = brightPart(corner) + brightPart(corner + ivec2(1, 0));
    sum += brightPart(corner + ivec2(0, 1)) + brightPart(corner + ivec2(1, 1));
    fragColor = vec4(0.25 * sum, 1.0);
}
