#pragma once

#include "messaging/MessageType.h"

// The two debug views the keyboard switches, F1 and F2. Every participant that needs them keeps
// one and hands it the toggle messages, so all of them agree: both start off.
class DebugToggles {
public:
    // Flips the view a toggle message names; returns whether the kind was one of them.
    bool apply(MessageType type)
    {
        if (type == MessageType::ToggleDebugCamera)
            debugCamera = !debugCamera;
        else if (type == MessageType::ToggleDebugGeometry)
            debugGeometry = !debugGeometry;
        else
            return false;
        return true;
    }

    bool isDebugCamera() const { return debugCamera; }
    bool isDebugGeometry() const { return debugGeometry; }

private:
    bool debugCamera = false;   // the free camera flies; the flyer and the chase camera wait
    bool debugGeometry = false; // the collision volumes are drawn
};
