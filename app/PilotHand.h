#pragma once

#include "app/InputDevice.h"
#include "game/Autopilot.h"

// The autopilot's hand on the keyboard and the mouse, as the game's input step reads them: W
// held while it flies, and before each frame the cursor moved toward the target ring.
class PilotHand : public InputDevice {
public:
    PilotHand(MessageBus* bus, const Player& flyer);

    bool isPressed(int key) const override;
    glm::dvec2 cursorPosition() const override { return cursor; }

    // Holds W and moves the cursor at most `maxPixels` on each axis toward the target.
    void steer(double maxPixels = Autopilot::maxPixelsPerTick);
    // Lets go of the keyboard and the mouse.
    void letGo() { flying = false; }

private:
    Autopilot pilot;
    glm::dvec2 cursor{0.0};
    bool flying = true;
};
