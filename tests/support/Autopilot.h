#pragma once

#include "game/Actor.h"
#include "game/GameState.h"
#include "game/Player.h"
#include "messaging/IMessageBus.h"
#include "messaging/Message.h"
#include "messaging/ModelNames.h"
#include "messaging/PlayerInput.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>
#include <memory>

// Flies the course the way someone at the mouse would, knowing only what the bus says: the
// ring announced green is the target, the player shared every frame gives position and
// heading. Each tick it yields the input the keyboard-and-mouse step would post: W held and
// whole pixels of cursor motion toward the target ring's centre.
class Autopilot : public IMessageBus {
public:
    explicit Autopilot(MessageBus* messageBus) : IMessageBus{messageBus} {}

    void onNotify(std::shared_ptr<MessageBase> message) override
    {
        if (message->type == MessageType::ActorUpdate) {
            const Actor& actor = payloadOf<MessageType::ActorUpdate>(message);
            if (actor.modelName == modelNames::greenRing) {
                target = actor.transform.position;
                hasTarget = true;
            }
        } else if (message->type == MessageType::PlayerUpdate) {
            player = payloadOf<MessageType::PlayerUpdate>(message);
        }
    }

    // At most `maxPixels` of cursor motion on each axis: a hand moves the mouse so far in the
    // time of one tick.
    PlayerInput nextInput(double maxPixels = maxPixelsPerTick) const
    {
        PlayerInput input;
        input.thrust = 1;
        input.frameTime = GameState::tickTime;
        if (!player || !hasTarget)
            return input;
        const glm::dvec3 toTarget{target - player->transform.position};
        const double yaw = std::atan2(toTarget.x, toTarget.z);
        const double pitch = std::atan2(toTarget.y, std::hypot(toTarget.x, toTarget.z));
        const double yawError = std::remainder(yaw - player->angles.x, 2.0 * 3.14159265358979323846);
        const double pitchError = pitch - player->angles.y;
        input.yawDelta = cursorPixels(yawError, maxPixels) * radiansPerCursorPixel;
        input.pitchDelta = cursorPixels(pitchError, maxPixels) * radiansPerCursorPixel;
        return input;
    }

    static constexpr double maxPixelsPerTick = 40.0;

private:
    // Cursor motion that turns by `radians`, in whole pixels, as a hand would move it.
    static double cursorPixels(double radians, double maxPixels)
    {
        return std::clamp(std::round(radians / radiansPerCursorPixel), -maxPixels, maxPixels);
    }

    glm::vec3 target{0.0f};
    bool hasTarget = false;
    std::shared_ptr<Player> player;
};
