#pragma once

// How the renderer sees the world: the camera's lens and the picture's size and exposure, the
// guide to the next ring and its hint.
struct ViewSettings {
    float fov = 1.0471976f; // vertical field of view, radians (60 degrees)
    int width = 800;        // pixels of the window's framebuffer
    int height = 800;
    float near = 0.1f;
    float far = 1000.0f;
    float brightness = 1.0f; // exposure of the final picture
    bool guide = true;       // the arrow toward the target ring and the ring count in the HUD
    bool hints = true;       // the target ring's hint above the times
};
