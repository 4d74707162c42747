#version 440 core

// The guide arrow: a flat shape placed in window pixels (origin bottom left) by its model matrix.
layout(location = 0) in vec3 position;

uniform mat4 modelMatrix;
uniform mat4 ortho;

void main()
{
    gl_Position = ortho * modelMatrix * vec4(position, 1.0);
}
