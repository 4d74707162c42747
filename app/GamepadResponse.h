#pragma once

#include <glm/vec2.hpp>

// A stick's position, each axis from -1 to 1 as GLFW reads it, as the game responds to it: nothing
// within the dead zone (a circle of that radius), then from 0 at its edge to 1 at full travel on a
// square curve, so small deflections steer finely; the direction is the stick's. Travel beyond
// the unit circle (a square stick's corners) counts as full.
glm::dvec2 stickResponse(glm::dvec2 stick, double deadzone);

// A trigger's axis, -1 released to 1 fully pressed, as an amount from 0 to 1: nothing within the
// dead zone, then in proportion.
double triggerAmount(double axis, double deadzone);
