#pragma once

#include "messaging/IMessageBus.h"
#include "messaging/PlayerInput.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <memory>

class Player;

// Flies the course the way someone at the mouse would: the ring announced green on the bus is
// the target, and once the bus has shown the flyer it is watched where it is now. Each
// tick it yields the input the keyboard-and-mouse step would post: W held and whole pixels of
// cursor motion toward the target ring's centre. The course generator flies the author runs
// with it.
class Autopilot : public IMessageBus {
public:
    Autopilot(MessageBus* messageBus, const Player& watched);

    void onNotify(std::shared_ptr<MessageBase> message) override;

    // Cursor motion toward the target in whole pixels, at most `maxPixels` on each axis: a hand
    // moves the mouse so far in the time of one tick. None before the target and the flyer are shown.
    glm::dvec2 nextPixels(double maxPixels = maxPixelsPerTick) const;

    // The same as the input the keyboard-and-mouse step posts for it.
    PlayerInput nextInput(double maxPixels = maxPixelsPerTick) const;

    static constexpr double maxPixelsPerTick = 40.0;

private:
    const Player* flyer; // not owned; the game's, which outlives the pilot
    glm::vec3 target{0.0f};
    bool hasTarget = false;
    bool flyerShown = false; // a PlayerUpdate was delivered
};
