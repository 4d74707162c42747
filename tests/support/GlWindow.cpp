/*
 * Opens a GLFW window, then loads the GL functions through GLEW, giving null if a step fails.
 */
#include "support/GlWindow.h"

#include <GL/glew.h>
#include <GLFW/glfw3.h>

GLFWwindow* openGlWindow(int width, int height, const char* title, bool visible)
{
    if (glfwInit() != GLFW_TRUE)
        return nullptr;
    // Hints affect only windows created after them, so they precede glfwCreateWindow.
    glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 4);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 4);
    glfwWindowHint(GLFW_OPENGL_PROFILE, GLFW_OPENGL_CORE_PROFILE);
    glfwWindowHint(GLFW_RESIZABLE, GLFW_FALSE);
    glfwWindowHint(GLFW_VISIBLE, visible ? GLFW_TRUE : GLFW_FALSE);
    GLFWwindow* window = glfwCreateWindow(width, height, title, nullptr, nullptr);
    if (!window)
        return nullptr;
    // glewInit needs a current context to look up the GL functions.
    glfwMakeContextCurrent(window);
    glewExperimental = GL_TRUE;
    if (glewInit() != GLEW_OK)
        return nullptr;
    // Cleared so that a later glGetError check doesn't blame its own code.
    glGetError(); // GLEW may leave an error behind on core contexts
    return window;
}
