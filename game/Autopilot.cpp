/*
 * Steers toward the last ring announced green. Bus messages set the target and note that the flyer
 * has been shown; nextPixels then compares the bearing to the target with the flyer's current
 * angles, and nextInput turns the result into a tick's input.
 */
#include "game/Autopilot.h"

#include "game/GameState.h"
#include "game/Player.h"
#include "messaging/ActorUpdate.h"
#include "messaging/Message.h"
#include "messaging/ModelNames.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

// Cursor motion that turns by `radians`, in whole pixels, as a hand would move it.
double cursorPixels(double radians, double maxPixels)
{
    // An error under half a pixel rounds to 0, so the pilot holds still when nearly aligned.
    return std::clamp(std::round(radians / radiansPerCursorPixel), -maxPixels, maxPixels);
}

} // namespace

Autopilot::Autopilot(MessageBus* messageBus, const Player& watched) : IMessageBus{messageBus}, flyer{&watched} {}

void Autopilot::onNotify(std::shared_ptr<MessageBase> message)
{
    if (message->type == MessageType::PlayerUpdate)
        flyerShown = true;
    if (message->type != MessageType::ActorUpdate)
        return;
    const ActorUpdate& actor = payloadOf<MessageType::ActorUpdate>(message);
    if (actor.modelName == modelNames::greenRing) {
        target = actor.transform.position;
        hasTarget = true;
    }
}

glm::dvec2 Autopilot::nextPixels(double maxPixels) const
{
    if (!hasTarget || !flyerShown)
        return glm::dvec2{0.0};
    const glm::dvec3 toTarget{target - flyer->transform().position};
    const double yaw = std::atan2(toTarget.x, toTarget.z);
    const double pitch = std::atan2(toTarget.y, std::hypot(toTarget.x, toTarget.z));
    // Wraps the error to the shorter way round: yaw 3.0 against the flyer's -3.0 differs by 6.0,
    // which becomes about -0.28.
    const double yawError = std::remainder(yaw - flyer->angles().x, 2.0 * std::numbers::pi);
    const double pitchError = pitch - flyer->angles().y;
    return glm::dvec2{cursorPixels(yawError, maxPixels), cursorPixels(pitchError, maxPixels)};
}

PlayerInput Autopilot::nextInput(double maxPixels) const
{
    const glm::dvec2 pixels = nextPixels(maxPixels);
    PlayerInput input;
    // Thrust stays on even without a target; the flyer then goes straight ahead.
    input.thrust = 1;
    input.tickMs = GameState::tickTime;
    input.yawDelta = pixels.x * radiansPerCursorPixel;
    input.pitchDelta = pixels.y * radiansPerCursorPixel;
    return input;
}
