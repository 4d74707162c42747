/*
 * Flies the player tick by tick and trails a smoothed chase camera behind it. Input changes the
 * angles and speed and writes the new rotation at once, while the tick update moves the position
 * along those same angles. The camera has its own angles, which each update draws toward the
 * flyer's heading; its transform is worked out on request from them and the flyer's position.
 */
#include "game/Player.h"

#include "messaging/CameraFocus.h"

#include "messaging/PlayerInput.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

// pi/8 rounded to single precision, then widened: the chase camera looks down this much more
// steeply than the flight direction.
constexpr double cameraPitchOffset = 0.39269909262657166;

// Below this a smoothing step lands on the target at once instead of creeping forever.
constexpr double smoothingSnap = 1e-5;

double smoothedTowards(double current, double target)
{
    const double difference = target - current;
    // A step under 1e-5 means less than 1e-4 is left: from 0 toward 1 the first step is 0.1, but
    // with 0.00005 left the whole rest is taken at once.
    double step = difference / 10.0;
    if (std::abs(step) < smoothingSnap)
        step = difference;
    return current + step;
}

} // namespace

Player::Player(UID uid, std::string model, const Transform& placement, const Flight& start)
    : Actor{uid, std::move(model), placement}, flight{start}
{
}

Player::Orientation Player::computeOrientation(const glm::dvec3& angles)
{
    return attitudeOf(angles.x, angles.y);
}

glm::dvec3 Player::settledCameraAngles(const glm::dvec3& angles)
{
    glm::dvec3 target = angles;
    target.y -= cameraPitchOffset;
    return target;
}

glm::dvec3 Player::cameraAnglesToward(const glm::dvec3& camera, const glm::dvec3& target)
{
    glm::dvec3 next;
    for (int i = 0; i < 3; ++i)
        next[i] = smoothedTowards(camera[i], target[i]);
    return next;
}

Transform Player::chaseCameraAt(const Transform& flyer, const glm::dvec3& cameraAngles)
{
    const Orientation view = computeOrientation(cameraAngles);
    Transform camera = flyer;
    camera.position -= (chaseEyeDistance - eyeBehindFocus) * view.direction;
    camera.rotation = view.pitch * view.yaw;
    return camera;
}

void Player::restart(const Transform& startLine, const glm::dvec3& startAngles)
{
    // The rotation is taken from the start line as it is, not computed from the angles, so both
    // must describe the same heading.
    setTransform(startLine);
    flight.angles = startAngles;
    flight.speed = 0.0f;
    cameraTarget_ = settledCameraAngles(startAngles);
    flight.cameraAngles = cameraTarget_;
}

void Player::update()
{
    Transform moved = transform();
    moved.position += computeOrientation(flight.angles).direction * flight.speed;
    setTransform(moved);
    flight.speed = std::min(topSpeed, std::max(0.0f, flight.speed - drag));

    cameraTarget_ = settledCameraAngles(flight.angles);
    flight.cameraAngles = cameraAnglesToward(flight.cameraAngles, cameraTarget_);
}

void Player::applyInput(const PlayerInput& input)
{
    // The angles add up without wrapping because the camera smoothing works on the plain
    // difference: yaw jumping from a full turn to 0 would swing the camera all the way round.
    flight.angles.x += input.yawDelta;
    flight.angles.y += input.pitchDelta;
    const Orientation orientation = computeOrientation(flight.angles);
    const float change = 2.0f * input.thrust * drag;
    flight.speed = std::min(topSpeed, std::max(0.0f, flight.speed + change));
    Transform turned = transform();
    turned.rotation = orientation.pitch * orientation.yaw;
    setTransform(turned);
}

Transform Player::chaseCameraTransform() const
{
    return chaseCameraAt(transform(), flight.cameraAngles);
}

PlayerUpdate Player::playerUpdate() const
{
    const Orientation orientation = computeOrientation(flight.angles);
    return PlayerUpdate{transform().position, orientation.direction, orientation.pitchAxis, flight.speed, topSpeed};
}
