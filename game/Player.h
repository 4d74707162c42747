#pragma once

#include "game/Actor.h"
#include "messaging/Attitude.h"

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

struct PlayerInput;

// The actor the user flies. Tick-based flight: speeds are world units per simulation tick
// (GameState::ticksPerSecond) and the frame time is ignored, so the game runs every update as
// one tick of that fixed length, whatever the drawing rate. The model's nose is
// its local +Z axis.
class Player : public Actor {
public:
    // Attitude derived from flight angles: direction is the unit flight direction.
    using Orientation = Attitude;

    // Top speed in units per tick; the renderer scales the trails' particle life by it.
    static constexpr float topSpeed = 1.5f;

    Player(UID uid, std::string model);

    // Moves along the flight direction at the current speed, then loses one drag step, and
    // draws the chase camera's angles a tenth of the way toward the heading.
    void update(float frameTime) override;

    // Steers by the mouse deltas and changes the speed by two drag steps per unit of thrust,
    // so held thrust nets one drag step per tick. Writes the new attitude into transform.
    void applyInput(const PlayerInput& input);

    // The player's transform moved (chaseEyeDistance - eyeBehindFocus) units back along the
    // smoothed view direction, with the smoothed attitude.
    Transform chaseCameraTransform() const;

    // attitudeOf(angles.x, angles.y): angles.x is yaw, angles.y pitch; angles.z is not read.
    static Orientation computeOrientation(const glm::dvec3& angles);

    glm::dvec3 cameraTarget{0.0}; // heading the camera is drawn toward, pitched down by pi/8
    glm::dvec3 cameraAngles{0.0}; // smoothed angles of the chase camera
    float speed = 0.0f;           // units per tick, within [0, maxSpeed]
    float maxSpeed = topSpeed;
    float drag = 1.0f / 600.0f; // 1/600: full speed after 900 ticks (15 s) of held thrust
    glm::dvec3 angles{0.0};     // radians, never clamped or wrapped: x yaw, y pitch, z roll
};
