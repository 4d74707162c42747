#pragma once

#include <GL/glew.h>

#include <array>
#include <cstdint>
#include <vector>

// One hidden 4.4 core window per test process (Mesa's llvmpipe under Xvfb in CI).
// Call at the start of every GL test; the context stays current until the process ends.
void requireGlContext();

// An offscreen RGBA8 target with depth, bound while it lives; viewport set to its size.
class TestFramebuffer {
public:
    TestFramebuffer(int targetWidth, int targetHeight);
    ~TestFramebuffer();
    TestFramebuffer(const TestFramebuffer&) = delete;
    TestFramebuffer& operator=(const TestFramebuffer&) = delete;

    void bind() const;
    std::array<std::uint8_t, 4> pixel(int x, int y) const; // origin bottom-left
    std::vector<std::uint8_t> pixels() const;              // RGBA rows, bottom row first

    int width;
    int height;

private:
    GLuint framebuffer = 0;
    GLuint color = 0;
    GLuint depth = 0;
};
