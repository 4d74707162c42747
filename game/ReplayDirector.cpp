#include "game/ReplayDirector.h"

#include "game/Attitude.h"
#include "game/GameState.h"
#include "game/Player.h"
#include "messaging/CameraFocus.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>
#include <utility>

ReplayDirector::ReplayDirector(const Course& course, Recorded recordedRun, float flyerTopSpeed)
    : recorded{std::move(recordedRun)}, replay_{recorded.run, recorded.ghost}, trackside{course},
      rings{static_cast<int>(course.rings.size())}, topSpeed{flyerTopSpeed}
{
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
    return status() != before;
}

ReplayDirector::Shown ReplayDirector::tick()
{
    const double before = replay_.place();
    replay_.tick(std::exchange(scrub, 0));
    Shown shown = now();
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
        shown.camera = chaseCamera(shown.flyer);
    } else if (camera == ReplayStatus::Camera::Trackside) {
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

// Behind the flyer at the chase camera's distance, level, looking where it flies.
Transform ReplayDirector::chaseCamera(const Transform& flyer) const
{
    const glm::vec3 forward{flyer.rotation * glm::vec4{0.0f, 0.0f, 1.0f, 0.0f}};
    const Attitude view = attitudeAlong(forward);
    return Transform{view.pitch * view.yaw,
                     flyer.position - (Player::chaseEyeDistance - eyeBehindFocus) * view.direction, glm::vec3{1.0f}};
}

// The speed is the recorded one: the distance from the tick before the place to the tick after.
PlayerUpdate ReplayDirector::playerAt(const Transform& flyer) const
{
    const auto tick = static_cast<std::int64_t>(std::floor(replay_.place()));
    const float speed = replay_.isPaused()
        ? 0.0f
        : glm::length(recorded.run.transformAt(tick + 1).position - recorded.run.transformAt(tick).position);
    return PlayerUpdate{flyer.position, glm::vec3{flyer.rotation * glm::vec4{0.0f, 0.0f, 1.0f, 0.0f}},
                        glm::vec3{flyer.rotation * glm::vec4{-1.0f, 0.0f, 0.0f, 0.0f}}, std::min(speed, topSpeed),
                        topSpeed};
}
