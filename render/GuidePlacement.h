#pragma once

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

// Where the marker toward the target ring goes on the screen. Pixels with the origin at the
// bottom left, y up, as the HUD draws.
struct GuidePlacement {
    bool inView = false;   // the target's centre projects into the window: no arrow
    glm::vec2 point{0.0f}; // the arrow's tip, on the window's edge inset by the margin
    float angle = 0.0f;    // the way the arrow points, radians counter-clockwise from +x
};

// The placement for a target (world space) seen through the camera's view and projection in a
// window of `windowSize` pixels. Off the screen, the tip lies where the line from the window's
// centre toward the target meets the edge inset by `margin` pixels. A target behind the camera is
// placed by its side of the view (never mirrored through the eye); one exactly behind it goes to
// the bottom edge, pointing down.
GuidePlacement guidePlacementOf(glm::vec3 target, const glm::mat4& view, const glm::mat4& projection,
                                glm::vec2 windowSize, float margin);
