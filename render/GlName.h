#pragma once

#include <GL/glew.h>

#include <utility>

// The kinds of GL object the game creates; each is made and deleted by its own pair of calls.
enum class GlKind {
    Buffer,
    VertexArray,
    Texture,
    Framebuffer,
    Renderbuffer,
    Program,
    Shader,
    Sampler,
    Query,
};

// Makes one GL object of the kind; 0 for Shader, which needs a shader type (glCreateShader).
// Needs a current GL context.
GLuint createGlName(GlKind kind);
// Deletes one GL object of the kind; name 0 is never passed.
void deleteGlName(GlKind kind, GLuint name);

// Sole owner of one GL name: deletes it once, when destroyed, if it is nonzero. Move-only; a
// moved-from owner holds 0 and deletes nothing. The kind is part of the type, so a texture cannot
// be handed where a buffer is owned.
template <GlKind kind>
class GlName {
public:
    GlName() = default; // owns nothing
    explicit GlName(GLuint owned) noexcept : name{owned} {}
    ~GlName() { release(); }

    GlName(GlName&& other) noexcept : name{std::exchange(other.name, 0)} {}
    GlName& operator=(GlName&& other) noexcept
    {
        if (this != &other) {
            release();
            name = std::exchange(other.name, 0);
        }
        return *this;
    }
    GlName(const GlName&) = delete;
    GlName& operator=(const GlName&) = delete;

    // A new object of the kind. Needs a current GL context.
    static GlName create() requires(kind != GlKind::Shader) { return GlName{createGlName(kind)}; }

    GLuint get() const { return name; }
    explicit operator bool() const { return name != 0; }

private:
    void release() noexcept
    {
        if (name != 0)
            deleteGlName(kind, name);
        name = 0;
    }

    GLuint name = 0;
};

using GlBuffer = GlName<GlKind::Buffer>;
using GlVertexArray = GlName<GlKind::VertexArray>;
using GlTexture = GlName<GlKind::Texture>;
using GlFramebuffer = GlName<GlKind::Framebuffer>;
using GlRenderbuffer = GlName<GlKind::Renderbuffer>;
using GlProgram = GlName<GlKind::Program>;
using GlShader = GlName<GlKind::Shader>;
using GlSampler = GlName<GlKind::Sampler>;
using GlQuery = GlName<GlKind::Query>;
