#pragma once

#include "messaging/Transform.h"
#include "scene/ViewSettings.h"

#include <glm/mat4x4.hpp>

// The camera a frame is drawn with: the lens and the picture's size, looking from behind the
// transform the game posts (the chase camera's or the free camera's).
class Camera {
public:
    // fov in radians, width and height in pixels.
    Camera(float fov, float width, float height, float near, float far);
    // The lens and the picture's size of the view.
    explicit Camera(const ViewSettings& view);

    // Eye eyeBehindFocus (one unit) behind transform.position along the transform's forward (+z)
    // axis, looking at that position and rolling with the rotation.
    void followTransform(const Transform& followed);

    // The members keep the names the design gives them, so their accessors take other plain ones.
    const glm::mat4& view() const { return viewMatrix; }
    const glm::mat4& projection() const { return projectionMatrix; }
    const glm::mat4& pixelProjection() const { return orthoProjection; }
    // The point looked at, one unit in front of the eye: the transform last followed. The position
    // is the viewer's for lighting ("camera_world").
    const Transform& focus() const { return transform; }

private:
    glm::mat4 viewMatrix{1.0f};
    glm::mat4 projectionMatrix{1.0f};
    glm::mat4 orthoProjection{1.0f}; // pixels, origin bottom-left, y up
    Transform transform;             // last followed
};
