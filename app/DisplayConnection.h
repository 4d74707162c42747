#pragma once

// Ends the game with one line on standard error and status 255 (what main returns after a fatal
// error) when the connection to the X server breaks while it runs, instead of Xlib's own
// two-line report and status 1. Call once, after glfwInit; does nothing without an X11 display.
void endCleanlyWhenDisplayIsLost();
