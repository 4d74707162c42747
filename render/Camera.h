#pragma once

#include "messaging/PlayerInput.h"
#include "messaging/Transform.h"
#include "render/ViewSettings.h"

#include <glm/mat4x4.hpp>

// The one camera of the render state: chase camera (followTransform) or free debug camera
// (applyDebugInput); which of the two a frame uses is the render state's choice.
class Camera {
public:
    // fov in radians, width and height in pixels.
    Camera(float fov, float width, float height, float near, float far);
    // The lens and the picture's size of the view.
    explicit Camera(const ViewSettings& view);

    // Eye eyeBehindFocus (one unit) behind transform.position along the transform's forward (+z)
    // axis, looking at that position and rolling with the rotation.
    void followTransform(const Transform& followed);

    // Points the free camera where the view looks now, so switching to it turns nothing.
    void beginFreeFlight();

    // One step of the free camera: turns by the input's deltas, moves the focus by
    // debugSpeed along each pressed axis.
    void applyDebugInput(const PlayerInput& input);
    static constexpr float debugSpeed = 0.01f; // units per millisecond

    // The members keep the names the design gives them, so their accessors take other plain ones.
    const glm::mat4& view() const { return viewMatrix; }
    const glm::mat4& projection() const { return projectionMatrix; }
    const glm::mat4& pixelProjection() const { return orthoProjection; }
    double debugYaw() const { return yaw; }
    double debugPitch() const { return pitch; }
    // The point looked at, one unit in front of the eye: the transform last followed, its position
    // moved by the free camera. The position is the viewer's for lighting ("camera_world").
    const Transform& focus() const { return transform; }

private:
    glm::mat4 viewMatrix{1.0f};
    glm::mat4 projectionMatrix{1.0f};
    glm::mat4 orthoProjection{1.0f}; // pixels, origin bottom-left, y up
    double yaw = 0.0;                // debug camera, radians about world y
    double pitch = 0.0;              // debug camera, radians, not limited
    Transform transform;             // last followed; the free camera moves its position
};
