#pragma once

#include "messaging/PlayerInput.h"
#include "messaging/Transform.h"

// The debug view's camera, flown by the player's input while it is on instead of the flyer: it
// turns by the input's deltas and moves its focus `speed` along each pressed axis, up and down
// along world Y. It is posted as a camera transform like the chase camera's.
class FreeCamera {
public:
    // Takes over from the camera transform posted last, looking the same way from the same place.
    void begin(const Transform& camera);
    void fly(const PlayerInput& input);

    // The transform the renderer follows: the focus, turned to look along the camera's direction.
    const Transform& transform() const { return transform_; }
    double yaw() const { return yaw_; }
    double pitch() const { return pitch_; }

    static constexpr float speed = 0.01f; // units per millisecond

private:
    double yaw_ = 0.0;   // radians about world Y
    double pitch_ = 0.0; // radians, not limited
    Transform transform_;
};
