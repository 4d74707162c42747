#version 440 core

in vec2 texCoord;

uniform sampler2D textureColor;

out vec4 fragColor;

void main()
{
    fragColor = vec4(texture(textureColor, texCoord).rgb, 1.0);
}
