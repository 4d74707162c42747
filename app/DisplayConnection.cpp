#include "app/DisplayConnection.h"

#define GLFW_EXPOSE_NATIVE_X11
#include <GLFW/glfw3.h>
#include <GLFW/glfw3native.h>
#include <X11/Xlib.h>

#include <csignal>
#include <cstdio>
#include <iostream>
#include <unistd.h>

namespace {

// Xlib calls this first; the connection is gone, so nothing here may talk to the server.
int reportLostDisplay(Display* display)
{
    std::cout.flush();
    std::fprintf(stderr, "Lost the connection to the X server (display %s); the game cannot go on.\n",
                 DisplayString(display));
    std::fflush(stderr);
    return 0;
}

// Called after the handler above instead of exit(1). No destructor may run: every one of them
// would release GL objects through the dead connection.
void endAfterLostDisplay(Display*, void*)
{
    ::_exit(255);
}

} // namespace

void endCleanlyWhenDisplayIsLost()
{
    Display* display = glfwGetX11Display();
    if (!display)
        return;
    // Writing to a closed socket must give an error for Xlib to see, not end the game by signal.
    std::signal(SIGPIPE, SIG_IGN);
    XSetIOErrorHandler(reportLostDisplay);
    XSetIOErrorExitHandler(display, endAfterLostDisplay, nullptr);
}
