#version 440 core

// Scene plus its blurred bright parts, tone mapped into 0..1 by the exposure.
in vec2 texCoord;

layout(location = 0) out vec4 fragColor;

layout(binding = 0) uniform sampler2D scene;
layout(binding = 1) uniform sampler2D bloom;
uniform float exposure;

void main()
{
    vec3 hdr = texture(scene, texCoord).rgb + texture(bloom, texCoord).rgb;
    // Alpha 1: the composite replaces the window's contents even with blending left on.
    fragColor = vec4(vec3(1.0) - exp(-hdr * exposure), 1.0);
}
