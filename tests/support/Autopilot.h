#pragma once

#include "game/GameState.h"
#include "game/Player.h"
#include "messaging/ActorUpdateData.h"
#include "messaging/IMessageBus.h"
#include "messaging/Message.h"
#include "messaging/ModelNames.h"
#include "messaging/PlayerInput.h"

#include <glm/geometric.hpp>
#include <glm/vec2.hpp>

#include <algorithm>
#include <cmath>
#include <memory>

// Flies the course the way someone at the mouse would: the ring announced green on the bus is
// the target, and once the bus has shown the flyer it is watched where it is now. Each
// tick it yields the input the keyboard-and-mouse step would post: W held and whole pixels of
// cursor motion toward the target ring's centre.
class Autopilot : public IMessageBus {
public:
    Autopilot(MessageBus* messageBus, const Player& watched) : IMessageBus{messageBus}, flyer{&watched} {}

    void onNotify(std::shared_ptr<MessageBase> message) override
    {
        if (message->type == MessageType::PlayerUpdate)
            flyerShown = true;
        if (message->type != MessageType::ActorUpdate)
            return;
        const ActorUpdateData& actor = payloadOf<MessageType::ActorUpdate>(message);
        if (actor.modelName == modelNames::greenRing) {
            target = actor.transform.position;
            hasTarget = true;
        }
    }

    // Cursor motion toward the target in whole pixels, at most `maxPixels` on each axis: a hand
    // moves the mouse so far in the time of one tick. None before the target and the flyer are shown.
    glm::dvec2 nextPixels(double maxPixels = maxPixelsPerTick) const
    {
        if (!hasTarget || !flyerShown)
            return glm::dvec2{0.0};
        const glm::dvec3 toTarget{target - flyer->transform().position};
        const double yaw = std::atan2(toTarget.x, toTarget.z);
        const double pitch = std::atan2(toTarget.y, std::hypot(toTarget.x, toTarget.z));
        const double yawError = std::remainder(yaw - flyer->angles().x, 2.0 * 3.14159265358979323846);
        const double pitchError = pitch - flyer->angles().y;
        return glm::dvec2{cursorPixels(yawError, maxPixels), cursorPixels(pitchError, maxPixels)};
    }

    // The same as the input the keyboard-and-mouse step posts for it.
    PlayerInput nextInput(double maxPixels = maxPixelsPerTick) const
    {
        const glm::dvec2 pixels = nextPixels(maxPixels);
        PlayerInput input;
        input.thrust = 1;
        input.frameTime = GameState::tickTime;
        input.yawDelta = pixels.x * radiansPerCursorPixel;
        input.pitchDelta = pixels.y * radiansPerCursorPixel;
        return input;
    }

    static constexpr double maxPixelsPerTick = 40.0;

private:
    // Cursor motion that turns by `radians`, in whole pixels, as a hand would move it.
    static double cursorPixels(double radians, double maxPixels)
    {
        return std::clamp(std::round(radians / radiansPerCursorPixel), -maxPixels, maxPixels);
    }

    const Player* flyer; // not owned; the game's, which outlives the pilot
    glm::vec3 target{0.0f};
    bool hasTarget = false;
    bool flyerShown = false; // a PlayerUpdate was delivered
};
