#include "game/Player.h"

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
    double step = difference / 10.0;
    if (std::abs(step) < smoothingSnap)
        step = difference;
    return current + step;
}

} // namespace

Player::Player(UID uid, std::string model) : Actor{uid, std::move(model)} {}

Player::Orientation Player::computeOrientation(const glm::dvec3& angles)
{
    return attitudeOf(angles.x, angles.y);
}

void Player::update(float frameTime)
{
    transform.position += computeOrientation(angles).direction * speed;
    speed = std::min(maxSpeed, std::max(0.0f, speed - drag));
    Actor::update(frameTime);

    cameraTarget = angles;
    cameraTarget.y -= cameraPitchOffset;
    for (int i = 0; i < 3; ++i)
        cameraAngles[i] = smoothedTowards(cameraAngles[i], cameraTarget[i]);
}

void Player::applyInput(const PlayerInput& input)
{
    angles.x += input.yawDelta;
    angles.y += input.pitchDelta;
    const Orientation orientation = computeOrientation(angles);
    const float change = static_cast<float>(2 * input.thrust) * drag;
    speed = std::min(maxSpeed, std::max(0.0f, speed + change));
    transform.rotation = orientation.pitch * orientation.yaw;
}

Transform Player::chaseCameraTransform() const
{
    const Orientation view = computeOrientation(cameraAngles);
    Transform camera = transform;
    camera.position -= (chaseEyeDistance - eyeBehindFocus) * view.direction;
    camera.rotation = view.pitch * view.yaw;
    return camera;
}
