/*
 * Adds the autopilot's pixel steps to a running cursor position, and reports W alone as held.
 */
#include "app/PilotHand.h"

PilotHand::PilotHand(MessageBus* bus, const Player& flyer) : pilot{bus, flyer} {}

bool PilotHand::isPressed(int key) const
{
    return flying && key == GLFW_KEY_W;
}

void PilotHand::steer(double maxPixels)
{
    flying = true;
    cursor += pilot.nextPixels(maxPixels);
}
