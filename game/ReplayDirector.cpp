/*
 * Plays a recorded run back tick by tick and builds what is shown at each place. press() changes
 * speed, pause or camera at once but only stores a scrub, which the next tick() uses up. tick()
 * moves the place, lets the chase angles trail, then builds the picture through now(). now()
 * changes state too: it clears the pending cut and, in the trackside view, advances those cameras'
 * cut timing.
 */
#include "game/ReplayDirector.h"

#include "game/GameState.h"
#include "game/Player.h"
#include "messaging/CameraFocus.h"

#include <glm/ext/scalar_constants.hpp>
#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

// The yaw and pitch of a flyer turned by its transform, as the flyer's own angles give them.
glm::dvec3 anglesOf(const Transform& flyer)
{
    const glm::vec3 forward{flyer.rotation * glm::vec4{0.0f, 0.0f, 1.0f, 0.0f}};
    return {std::atan2(static_cast<double>(forward.x), static_cast<double>(forward.z)),
            std::asin(std::clamp(static_cast<double>(forward.y), -1.0, 1.0)), 0.0};
}

} // namespace

// replay_ is built from recorded and chaseAngles from replay_, so the members must stay declared
// in that order.
ReplayDirector::ReplayDirector(const Course& course, Recorded recordedRun, float flyerTopSpeed)
    : recorded{std::move(recordedRun)}, replay_{recorded.run, recorded.ghost}, trackside{course},
      rings{static_cast<int>(course.rings.size())}, topSpeed{flyerTopSpeed}, chaseAngles{Player::settledCameraAngles(
                                                                                 anglesOf(replay_.flyer()))}
{
    // The product of float seconds can land a hair off a whole tick, so it is rounded: 2.35 s at
    // 60 ticks a second gives 141.
    for (const float seconds : recorded.run.ringTimes())
        ringTicks.push_back(std::round(static_cast<double>(seconds) * GameState::ticksPerSecond));
}

bool ReplayDirector::press(ReplayKey key)
{
    const ReplayStatus before = status();
    switch (key) {
    case ReplayKey::Faster: replay_.faster(); break;
    case ReplayKey::Slower: replay_.slower(); break;
    case ReplayKey::Camera:
        // The cast steps to the next enumerator, so Free must stay last and the values must run
        // without gaps.
        camera = camera == ReplayStatus::Camera::Free ? ReplayStatus::Camera::Chase
                                                      : static_cast<ReplayStatus::Camera>(static_cast<int>(camera) + 1);
        trackside.restart();
        cameraSwitched = true;
        break;
    case ReplayKey::Pause: replay_.setPaused(!replay_.isPaused()); break;
    case ReplayKey::Hold: replay_.setPaused(true); break;
    case ReplayKey::Back: scrub = -1; break;
    case ReplayKey::Forward: scrub = 1; break;
    }
    // A scrub is no part of the status, so Back and Forward return false.
    return status() != before;
}

ReplayDirector::Shown ReplayDirector::tick()
{
    const double before = replay_.place();
    replay_.tick(std::exchange(scrub, 0));
    followWithChaseCamera(replay_.flyer());
    Shown shown = now();
    // Going from 119.5 to 120 with the first ring at tick 120 gives [0, 1); standing still or
    // going back keeps the empty range from now().
    if (replay_.place() > before)
        shown.firstPassed = targetAt(before);
    return shown;
}

ReplayDirector::Shown ReplayDirector::now()
{
    Shown shown;
    shown.flyer = replay_.flyer();
    shown.ghost = replay_.ghost();
    shown.seconds = static_cast<float>(replay_.place() / GameState::ticksPerSecond);
    shown.player = playerAt(shown.flyer);
    shown.target = targetAt(replay_.place());
    shown.firstPassed = shown.target;
    shown.cut = std::exchange(cameraSwitched, false);
    if (camera == ReplayStatus::Camera::Chase) {
        shown.camera = Player::chaseCameraAt(shown.flyer, chaseAngles);
    } else if (camera == ReplayStatus::Camera::Trackside) {
        // follow() may hold its camera after the target changes, so a cut is told by the camera's
        // index, not by the ring.
        const int before = trackside.currentCamera();
        shown.camera = trackside.follow(shown.flyer.position, std::min(shown.target, rings - 1));
        shown.cut = shown.cut || trackside.currentCamera() != before;
    }
    return shown;
}

ReplayStatus ReplayDirector::status() const
{
    return ReplayStatus{static_cast<float>(replay_.speed()), replay_.isPaused(), camera};
}

std::optional<float> ReplayDirector::splitAt(int ring) const
{
    const std::vector<float>& mine = recorded.run.ringTimes();
    const std::vector<float>& ghost = recorded.ghost.ringTimes();
    const auto index = static_cast<std::size_t>(ring);
    if (ring < 0 || index >= mine.size() || index >= ghost.size())
        return std::nullopt;
    return mine[index] - ghost[index];
}

// Rings are passed at the recorded tick of their pass.
int ReplayDirector::targetAt(double place) const
{
    return static_cast<int>(std::upper_bound(ringTicks.begin(), ringTicks.end(), place) - ringTicks.begin());
}

// The chase camera trails the flyer's heading a tick at a time, as it did in play; the yaw turns
// the short way round.
void ReplayDirector::followWithChaseCamera(const Transform& flyer)
{
    glm::dvec3 target = Player::settledCameraAngles(anglesOf(flyer));
    // From a camera yaw of 3.0 to a target of -3.0 the difference -6.0 becomes about 0.28, so the
    // target moves to 3.28.
    target.x = chaseAngles.x + std::remainder(target.x - chaseAngles.x, 2.0 * glm::pi<double>());
    chaseAngles = Player::cameraAnglesToward(chaseAngles, target);
}

// The speed is the recorded one: the distance from the tick before the place to the tick after.
PlayerUpdate ReplayDirector::playerAt(const Transform& flyer) const
{
    const auto tick = static_cast<std::int64_t>(std::floor(replay_.place()));
    // The length is per recorded tick whatever the playback speed, and zero at the last tick,
    // where transformAt() clamps tick + 1.
    const float speed = replay_.isPaused()
        ? 0.0f
        : glm::length(recorded.run.transformAt(tick + 1).position - recorded.run.transformAt(tick).position);
    return PlayerUpdate{flyer.position, glm::vec3{flyer.rotation * glm::vec4{0.0f, 0.0f, 1.0f, 0.0f}},
                        glm::vec3{flyer.rotation * glm::vec4{-1.0f, 0.0f, 0.0f, 0.0f}}, std::min(speed, topSpeed),
                        topSpeed};
}
