#version 440 core

// Sprite corner in the camera's plane (x, y in -0.5..0.5) and its texture coordinate.
layout(location = 0) in vec4 vertex;
// The spark this instance draws: its centre, world space, and its colour.
layout(location = 1) in vec3 offset;
layout(location = 2) in vec4 color;

uniform mat4 viewProjMatrix;
uniform vec3 cameraRight; // unit, world space
uniform vec3 cameraUp;    // unit, world space

// Width of a sprite in world units. The sparks fly about two units in front of the chase camera,
// where 0.3 is some 90 pixels of an 800 pixel window: big enough to read as a glowing trail, small
// enough that a few hundred blended sprites cost a few milliseconds on a software rasteriser.
const float spriteSize = 0.3;

out vec2 fromCentre; // -1..1 across the sprite
flat out vec4 sparkColor;

void main()
{
    fromCentre = vertex.xy * 2.0;
    sparkColor = color;
    vec3 world = offset + (cameraRight * vertex.x + cameraUp * vertex.y) * spriteSize;
    gl_Position = viewProjMatrix * vec4(world, 1.0);
}
