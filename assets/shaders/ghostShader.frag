#version 440 core

// The ghost of the best run: the flyer lit in one flat colour and see-through, blended over the
// world that is already drawn.

struct DirectionalLight {
    vec3 color;
    vec3 direction; // the way the light travels, unit length
};

in vec3 worldPosition;
in vec3 worldNormal;

uniform DirectionalLight directionalLight;
uniform vec3 camera_world;
uniform vec3 diffuseColor;
uniform vec3 materialCoefficients; // ambient, diffuse, specular weights
uniform float specularAlpha;
uniform float opacity; // 0 invisible, 1 opaque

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
    fragColor = vec4(color, opacity);
}
