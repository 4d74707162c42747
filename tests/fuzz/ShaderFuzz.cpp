// Arbitrary bytes as a shader file: the pipeline reports what it cannot compile or link and the
// game goes on drawing with it. A first byte 'v' makes it the vertex
// stage, any other the fragment stage; the other stage is the game's own.
#include "Require.h"
#include "ScratchFile.h"

#include "render/Pipeline.h"

#include <GL/glew.h>
#include <GLFW/glfw3.h>

#include <cstdio>
#include <cstdlib>
#include <sstream>

// One hidden window with the game's 4.4 core context for the whole run; needs a display (Xvfb).
extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    if (!glfwInit()) {
        std::fputs("The shader fuzz target needs a display (run it under Xvfb).\n", stderr);
        std::exit(1);
    }
    glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 4);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 4);
    glfwWindowHint(GLFW_OPENGL_PROFILE, GLFW_OPENGL_CORE_PROFILE);
    glfwWindowHint(GLFW_VISIBLE, GLFW_FALSE);
    GLFWwindow* window = glfwCreateWindow(16, 16, "shader fuzz", nullptr, nullptr);
    if (!window) {
        std::fputs("No OpenGL 4.4 core context for the shader fuzz target.\n", stderr);
        std::exit(1);
    }
    glfwMakeContextCurrent(window);
    glewExperimental = GL_TRUE;
    require(glewInit() == GLEW_OK);
    glGetError(); // GLEW may leave an error behind on core contexts
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static ScratchFile vertexFile{"fuzzed.vert"};
    static ScratchFile fragmentFile{"fuzzed.frag"};
    const bool vertex = size > 0 && data[0] == 'v';
    const std::uint8_t* text = size > 0 ? data + 1 : data;
    const std::size_t length = size > 0 ? size - 1 : 0;
    const std::string vertexPath = vertex ? vertexFile.write(text, length).string() : "assets/shaders/quad.vert";
    const std::string fragmentPath =
        vertex ? "assets/shaders/composition.frag" : fragmentFile.write(text, length).string();
    static std::ostringstream log; // what the pipeline reports, written and dropped
    log.str("");
    {
        const Pipeline pipeline{vertexPath, fragmentPath, log};
        pipeline.use();
        pipeline.setUniform("exposure", 1.0f);
        pipeline.setUniform("horizontal", true);
    }
    glUseProgram(0);
    while (glGetError() != GL_NO_ERROR) // using a program that did not link is an error GL reports
        ;
    return 0;
}
