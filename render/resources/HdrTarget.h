#pragma once

#include <GL/glew.h>

// Allocates `texture` as a floating-point colour target (RGBA16F, linear filtering, clamped
// edges) and attaches it as colour attachment 0 of the bound framebuffer.
void attachHdrColorTexture(GLuint texture, int width, int height);

// Prints "Framebuffer not complete!" when the bound framebuffer cannot be drawn into.
void reportIncompleteFramebuffer();
