#version 440 core

// Pass 1 (extract = 1) keeps the parts of the scene brighter than white; every later pass blurs
// its input along one axis with a Gaussian kernel.
in vec2 texCoord;

layout(location = 0) out vec4 fragColor;

layout(binding = 0) uniform sampler2D image;
uniform bool horizontal;
uniform int extract;
// The part of the targets that holds the picture, in texture coordinates from (0, 0), GL's
// bottom-left corner: (1, 1) at full resolution, less when the scene is drawn smaller. Every tap
// stays on the texel centres inside it, so whatever lies beyond it is never read.
uniform vec2 region = vec2(1.0);

// Gaussian with sigma 2 texels cut at 2 texels, normalised; index = distance in texels. Five
// point-sampled taps per pass: the ten passes add up to a glow of about 3 texels' sigma, which the
// software rasteriser can afford at full resolution every frame.
const float weights[3] = float[](0.2514, 0.2218, 0.1525);

// A texture coordinate moved onto the nearest texel centre inside the region.
vec2 inRegion(vec2 coordinate)
{
    vec2 halfTexel = 0.5 / vec2(textureSize(image, 0));
    return clamp(coordinate, halfTexel, region - halfTexel);
}

vec3 brightPart()
{
    vec3 color = texture(image, texCoord * region).rgb;
    float luminance = dot(color, vec3(0.2126, 0.7152, 0.0722));
    return luminance > 1.0 ? color : vec3(0.0);
}

vec3 blurred()
{
    vec2 texel = 1.0 / vec2(textureSize(image, 0));
    vec2 step = horizontal ? vec2(texel.x, 0.0) : vec2(0.0, texel.y);
    vec2 centre = texCoord * region;
    vec3 sum = texture(image, centre).rgb * weights[0];
    for (int i = 1; i < 3; ++i) {
        sum += texture(image, inRegion(centre + step * float(i))).rgb * weights[i];
        sum += texture(image, inRegion(centre - step * float(i))).rgb * weights[i];
    }
    return sum;
}

// Alpha 1: the passes replace their targets whether blending is on or not.
void main()
{
    if (extract == 1)
        fragColor = vec4(brightPart(), 1.0);
    else
        fragColor = vec4(blurred(), 1.0);
}
