/*
 * Turns a GlKind into the matching GL calls, so that the GlName template can own any kind through
 * one create and one delete. Both switches list every kind and have no default, so a new kind
 * needs a case in each.
 */
#include "render/GlName.h"

GLuint createGlName(GlKind kind)
{
    GLuint name = 0;
    switch (kind) {
    case GlKind::Buffer: glGenBuffers(1, &name); break;
    case GlKind::VertexArray: glGenVertexArrays(1, &name); break;
    case GlKind::Texture: glGenTextures(1, &name); break;
    case GlKind::Framebuffer: glGenFramebuffers(1, &name); break;
    case GlKind::Renderbuffer: glGenRenderbuffers(1, &name); break;
    case GlKind::Program: name = glCreateProgram(); break;
    case GlKind::Shader: break; // needs a shader type: glCreateShader by the caller
    case GlKind::Sampler: glGenSamplers(1, &name); break;
    case GlKind::Query: glGenQueries(1, &name); break;
    }
    return name;
}

// The name is a copy, so the caller's own variable stays nonzero; GlName::release zeroes its
// member itself afterwards.
void deleteGlName(GlKind kind, GLuint name)
{
    switch (kind) {
    case GlKind::Buffer: glDeleteBuffers(1, &name); break;
    case GlKind::VertexArray: glDeleteVertexArrays(1, &name); break;
    case GlKind::Texture: glDeleteTextures(1, &name); break;
    case GlKind::Framebuffer: glDeleteFramebuffers(1, &name); break;
    case GlKind::Renderbuffer: glDeleteRenderbuffers(1, &name); break;
    case GlKind::Program: glDeleteProgram(name); break;
    case GlKind::Shader: glDeleteShader(name); break;
    case GlKind::Sampler: glDeleteSamplers(1, &name); break;
    case GlKind::Query: glDeleteQueries(1, &name); break;
    }
}
