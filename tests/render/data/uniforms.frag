#version 440 core

// Each uniform that holds the value the test sets lights one bit of the red channel.
uniform bool flag;
uniform int count;
uniform float ratio;
uniform vec3 triple;
uniform vec4 quad;
uniform mat3 basis;
uniform mat4 transform;

out vec4 fragColor;

bool near(float a, float b) { return abs(a - b) < 1e-4; }

void main()
{
    int bits = 0;
    if (flag) bits |= 1;
    if (count == -7) bits |= 2;
    if (near(ratio, 0.25)) bits |= 4;
    if (all(lessThan(abs(triple - vec3(1.0, 2.0, 3.0)), vec3(1e-4)))) bits |= 8;
    if (all(lessThan(abs(quad - vec4(4.0, 5.0, 6.0, 7.0)), vec4(1e-4)))) bits |= 16;
    if (near(basis[0][1], 2.0) && near(basis[1][0], 4.0) && near(basis[2][2], 9.0)) bits |= 32; // column-major
    if (near(transform[3][0], 13.0) && near(transform[0][3], 4.0) && near(transform[2][1], 10.0)) bits |= 64;
    fragColor = vec4(float(bits) / 255.0, 0.0, 0.0, 1.0);
}
