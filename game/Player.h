#pragma once

#include "game/Actor.h"
#include "game/Attitude.h"
#include "messaging/PlayerUpdate.h"

#include <glm/vec3.hpp>

struct PlayerInput;

// How a flyer is moving: angles in radians, never clamped or wrapped (x yaw, y pitch, z roll), and
// the speed in units per tick within [0, Player::topSpeed].
struct Flight {
    glm::dvec3 angles{0.0};
    float speed = 0.0f;
    glm::dvec3 cameraAngles{0.0}; // the chase camera's smoothed angles
};

// The actor the user flies. Tick-based flight: speeds are world units per simulation tick
// (GameState::ticksPerSecond), and every update is one tick of that fixed length, whatever the
// drawing rate. The model's nose is its local +Z axis.
class Player : public Actor {
public:
    // Attitude derived from flight angles: direction is the unit flight direction.
    using Orientation = Attitude;

    // Top speed in units per tick.
    static constexpr float topSpeed = 1.5f;
    // Speed lost every tick. 1/600: full speed after 900 ticks (15 s) of held thrust.
    static constexpr float drag = 1.0f / 600.0f;
    // The fastest turn the controls give, radians per second: the gamepad's left stick at full
    // travel, about as fast as a brisk hand on the mouse. No course asks for a tighter turn.
    static constexpr double turnRate = 2.0;
    // The chase camera's eye sits this far behind the flyer along the smoothed view direction.
    static constexpr float chaseEyeDistance = 5.0f;

    Player(UID uid, std::string model, const Transform& placement = {}, const Flight& flight = {});

    // Back on the start line at rest, facing `angles`, the chase camera already settled behind:
    // the first picture of a run does not swing.
    void restart(const Transform& startLine, const glm::dvec3& startAngles);

    // Moves along the flight direction at the current speed, then loses one drag step, and
    // draws the chase camera's angles a tenth of the way toward the heading.
    void update();

    // Steers by the mouse deltas and changes the speed by two drag steps per unit of thrust,
    // so held thrust nets one drag step per tick. Writes the new attitude into the transform.
    void applyInput(const PlayerInput& input);

    // The player's transform moved (chaseEyeDistance - eyeBehindFocus) units back along the
    // smoothed view direction, with the smoothed attitude: the camera's eye is then
    // chaseEyeDistance behind the flyer.
    Transform chaseCameraTransform() const;

    // The copy of the flyer that its PlayerUpdate message carries.
    PlayerUpdate playerUpdate() const;

    // attitudeOf(angles.x, angles.y): angles.x is yaw, angles.y pitch; angles.z is not read.
    static Orientation computeOrientation(const glm::dvec3& angles);
    // Where the chase camera's angles settle for a flyer with these angles: pitched down by pi/8.
    static glm::dvec3 settledCameraAngles(const glm::dvec3& angles);
    // The chase camera's angles one tick on: each a tenth of the way from `camera` to `target`.
    static glm::dvec3 cameraAnglesToward(const glm::dvec3& camera, const glm::dvec3& target);
    // The chase camera of a flyer placed at `flyer`, looking along these camera angles.
    static Transform chaseCameraAt(const Transform& flyer, const glm::dvec3& cameraAngles);

    const glm::dvec3& angles() const { return flight.angles; }
    float speed() const { return flight.speed; }
    const glm::dvec3& cameraAngles() const { return flight.cameraAngles; }
    // The heading the chase camera is drawn toward: the angles pitched down by pi/8.
    const glm::dvec3& cameraTarget() const { return cameraTarget_; }

private:
    Flight flight;
    glm::dvec3 cameraTarget_{0.0};
};
