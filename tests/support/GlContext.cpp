/*
 * Gives GL tests a current context and an offscreen picture to draw into and read back. The window
 * is opened on the first request and reused; framebuffers made afterwards belong to its context,
 * so they need it current from construction to destruction. Reading binds the read target only,
 * leaving the draw binding alone.
 */
#include "support/GlContext.h"

#include "support/GlWindow.h"

#include <GLFW/glfw3.h>
#include <gtest/gtest.h>

void requireGlContext()
{
    // Initialised once: a failed opening is remembered too, so later calls fail without another
    // try.
    static GLFWwindow* const window = openGlWindow(64, 64, "test");
    ASSERT_NE(window, nullptr) << "no OpenGL 4.4 core context (is DISPLAY set, Xvfb running?)";
}

TestFramebuffer::TestFramebuffer(int targetWidth, int targetHeight) : width{targetWidth}, height{targetHeight}
{
    glGenFramebuffers(1, &framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glGenTextures(1, &color);
    glBindTexture(GL_TEXTURE_2D, color);
    // Null data allocates the texels without filling them, so a test must clear or draw before
    // reading.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color, 0);
    glGenRenderbuffers(1, &depth);
    glBindRenderbuffer(GL_RENDERBUFFER, depth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth);
    glBindTexture(GL_TEXTURE_2D, 0);
    bind();
}

TestFramebuffer::~TestFramebuffer()
{
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glDeleteRenderbuffers(1, &depth);
    glDeleteTextures(1, &color);
    glDeleteFramebuffers(1, &framebuffer);
}

void TestFramebuffer::bind() const
{
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glViewport(0, 0, width, height);
}

std::array<std::uint8_t, 4> TestFramebuffer::pixel(int x, int y) const
{
    std::array<std::uint8_t, 4> rgba{};
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    return rgba;
}

std::vector<std::uint8_t> TestFramebuffer::pixels() const
{
    // Widened before multiplying to avoid int overflow. Pixel (x, y) starts at byte (y * width +
    // x) * 4: at width 64, (1, 2) starts at 516.
    std::vector<std::uint8_t> data(static_cast<std::size_t>(width) * height * 4);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, data.data());
    return data;
}
