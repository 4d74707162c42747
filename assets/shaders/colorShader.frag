#version 440 core

struct DirectionalLight {
    vec3 color;
    vec3 direction; // the way the light travels, unit length
};

in vec3 worldPosition;
in vec3 worldNormal;

uniform DirectionalLight directionalLight;
uniform vec3 camera_world;
uniform vec3 diffuseColor; // may exceed 1 to glow through the bloom
uniform vec3 materialCoefficients; // ambient, diffuse, specular weights
uniform float specularAlpha;

out vec4 fragColor;

void main()
{
    vec3 n = normalize(worldNormal);
    vec3 toLight = -directionalLight.direction;
    vec3 toEye = normalize(camera_world - worldPosition);
    float diffuse = max(dot(n, toLight), 0.0);
    float specular = diffuse > 0.0 ? pow(max(dot(n, normalize(toLight + toEye)), 0.0), specularAlpha) : 0.0;

    vec3 color = materialCoefficients.x * diffuseColor
               + materialCoefficients.y * diffuse * directionalLight.color * diffuseColor
               + materialCoefficients.z * specular * directionalLight.color;
    fragColor = vec4(color, 1.0); // opaque even when blending is on
}
