#version 440 core

// The scene plus its glow, exposed and tone mapped into 0..1 with a filmic curve: nearly linear
// through the mid-tones, so the sky keeps its colour, and rolling off smoothly above white, where
// the target ring and the sparks glow. Texel for texel over the scene's region: into the window
// at full scale, into the picture that is stretched over it below.
layout(location = 0) out vec4 fragColor;

layout(binding = 0) uniform sampler2D scene;
layout(binding = 1) uniform sampler2D bloom; // the glow, at half the scene's resolution
uniform float exposure;
// The glow's texels that hold the picture (half the scene's, rounded up), from (0, 0).
uniform vec2 glowRegion;

// Narkowicz's fit of the ACES film curve.
vec3 filmic(vec3 x)
{
    return clamp((x * (2.51 * x + 0.03)) / (x * (2.43 * x + 0.59) + 0.14), 0.0, 1.0);
}

// Alpha 1: the picture replaces the window's contents even with blending left on.
void main()
{
    vec3 color = texelFetch(scene, ivec2(gl_FragCoord.xy), 0).rgb;
    // The glow is read filtered between its texels, never beyond the centres of its edge ones.
    vec2 glowTexel = clamp(gl_FragCoord.xy * 0.5, vec2(0.5), glowRegion - 0.5);
    color += textureLod(bloom, glowTexel / vec2(textureSize(bloom, 0)), 0.0).rgb;
    fragColor = vec4(filmic(color * exposure), 1.0);
}
