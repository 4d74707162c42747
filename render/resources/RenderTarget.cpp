/*
 * Creates an offscreen framebuffer with its colour texture and optional depth storage, and binds
 * it for drawing. The constructor allocates the attachments, joins them while the framebuffer is
 * bound, then checks the result.
 */
#include "render/resources/RenderTarget.h"

#include <ostream>

namespace {

GlTexture createColorTexture(int width, int height, RenderTarget::Color color)
{
    GlTexture texture = GlTexture::create();
    glBindTexture(GL_TEXTURE_2D, texture.get());
    const GLint format = color == RenderTarget::Color::Hdr ? GL_RGBA16F : GL_RGBA8;
    // The null pointer allocates storage without filling it, so the contents are undefined until
    // the first clear or draw.
    glTexImage2D(GL_TEXTURE_2D, 0, format, width, height, 0, GL_RGBA, GL_FLOAT, nullptr);
    // GL's default minifying filter needs mipmaps; with level 0 alone the texture would be
    // incomplete for sampling.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return texture;
}

GlRenderbuffer createDepthRenderbuffer(int width, int height)
{
    GlRenderbuffer renderbuffer = GlRenderbuffer::create();
    glBindRenderbuffer(GL_RENDERBUFFER, renderbuffer.get());
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT, width, height);
    return renderbuffer;
}

} // namespace

RenderTarget::RenderTarget(int width, int height, Depth depthKind, Color colorKind, std::ostream& log)
    : framebuffer{GlFramebuffer::create()}, color{createColorTexture(width, height, colorKind)}
{
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer.get());
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color.get(), 0);
    if (depthKind == Depth::Renderbuffer) {
        depth = createDepthRenderbuffer(width, height);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth.get());
    }
    const GLenum drawBuffer = GL_COLOR_ATTACHMENT0;
    glDrawBuffers(1, &drawBuffer);
    // The check reads the bound framebuffer, so it must follow the attachments and precede the
    // unbinding. A failure is only logged; the object is still constructed.
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
        log << "Framebuffer not complete!" << std::endl;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

// The viewport stays as it was, whatever this target's size.
void RenderTarget::bind() const
{
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer.get());
}
