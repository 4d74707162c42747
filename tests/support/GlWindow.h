#pragma once

struct GLFWwindow;

// A window with a current OpenGL 4.4 core context and GLEW loaded, for the tests, the benchmarks
// and the tools (the game opens its own, as its settings say). Hidden unless `visible`; null when
// the machine offers no such context (no display, or an older OpenGL). Initialises GLFW.
GLFWwindow* openGlWindow(int width, int height, const char* title, bool visible = false);
