#version 440 core

struct DirectionalLight {
    vec3 color;
    vec3 direction; // the way the light travels, unit length
};

in vec3 worldPosition;
in vec3 worldNormal;
in vec2 texCoord;

uniform DirectionalLight directionalLight;
uniform vec3 camera_world;
uniform vec3 materialCoefficients; // ambient, diffuse, specular weights
uniform float specularAlpha;
uniform int hasSpecularMap;
uniform sampler2D textureColor;
layout(binding = 1) uniform sampler2D specularMap; // no uniform sets it: fixed to unit 1

out vec4 fragColor;

void main()
{
    vec3 albedo = texture(textureColor, texCoord).rgb;
    vec3 n = normalize(worldNormal);
    vec3 toLight = -directionalLight.direction;
    vec3 toEye = normalize(camera_world - worldPosition);
    float diffuse = max(dot(n, toLight), 0.0);
    float specular = diffuse > 0.0 ? pow(max(dot(n, normalize(toLight + toEye)), 0.0), specularAlpha) : 0.0;
    float shininess = hasSpecularMap == 1 ? texture(specularMap, texCoord).r : 1.0;

    // ambient is the plain picture: weights (1, 0, 0) show it at full brightness
    vec3 color = materialCoefficients.x * albedo
               + materialCoefficients.y * diffuse * directionalLight.color * albedo
               + materialCoefficients.z * specular * shininess * directionalLight.color;
    fragColor = vec4(color, 1.0); // opaque even when blending is on
}
