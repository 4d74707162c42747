#version 440 core

// Scene plus its blurred bright parts, exposed and tone mapped into 0..1 with a filmic curve:
// nearly linear through the mid-tones, so the sky keeps its colour, and rolling off smoothly
// above white, where the target ring and the sparks glow.
in vec2 texCoord;

layout(location = 0) out vec4 fragColor;

layout(binding = 0) uniform sampler2D scene;
layout(binding = 1) uniform sampler2D bloom;
uniform float exposure;
// The part of the scene and bloom textures that holds the picture, from (0, 0) (GL's bottom-left
// corner) in texture coordinates: (1, 1) at full resolution. It is stretched over the whole
// window; reads stay half a texel inside it, so a filtered read never mixes in what lies beyond.
uniform vec2 region = vec2(1.0);

// Narkowicz's fit of the ACES film curve.
vec3 filmic(vec3 x)
{
    return clamp((x * (2.51 * x + 0.03)) / (x * (2.43 * x + 0.59) + 0.14), 0.0, 1.0);
}

void main()
{
    vec2 halfTexel = 0.5 / vec2(textureSize(scene, 0));
    vec2 coordinate = clamp(texCoord * region, halfTexel, region - halfTexel);
    vec3 hdr = texture(scene, coordinate).rgb + texture(bloom, coordinate).rgb;
    // Alpha 1: the composite replaces the window's contents even with blending left on.
    fragColor = vec4(filmic(hdr * exposure), 1.0);
}
