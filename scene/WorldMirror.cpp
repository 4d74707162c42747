#include "scene/WorldMirror.h"

#include "messaging/ActorUpdate.h"
#include "messaging/Message.h"
#include "messaging/ModelChange.h"
#include "messaging/ModelNames.h"
#include "messaging/PlayMode.h"
#include "messaging/PlayerUpdate.h"
#include "messaging/TargetRing.h"

#include <ostream>
#include <utility>

namespace {

// Where the renderer draws an actor's collision volume: the debug transform applied on top of the
// actor's, positions added in world space.
Transform debugPlacement(const ActorUpdate& actor)
{
    Transform placed;
    placed.rotation = actor.debugTransform.rotation * actor.transform.rotation;
    placed.position = actor.transform.position + actor.debugTransform.position;
    placed.scale = actor.transform.scale * actor.debugTransform.scale;
    return placed;
}

} // namespace

WorldMirror::WorldMirror(const ViewSettings& view, const std::vector<std::string>& modelNames, std::ostream& logStream)
    : log{logStream}, camera_{view}, guide{view.guide}
{
    for (const std::string& name : modelNames)
        models.try_emplace(name);
}

void WorldMirror::hear(const std::shared_ptr<MessageBase>& message)
{
    switch (message->type) {
    case MessageType::ActorUpdate: onActorUpdate(payloadOf<MessageType::ActorUpdate>(message)); break;
    case MessageType::CameraTransform: onCameraTransform(payloadOf<MessageType::CameraTransform>(message)); break;
    case MessageType::ModelChange: {
        const ModelChange& change = payloadOf<MessageType::ModelChange>(message);
        onModelChange(UID{change.actorId}, change.modelName);
        break;
    }
    case MessageType::PlayMode: onPlayMode(payloadOf<MessageType::PlayMode>(message)); break;
    case MessageType::PlayerUpdate: onPlayerUpdate(payloadOf<MessageType::PlayerUpdate>(message)); break;
    case MessageType::TargetRing: onTargetRing(payloadOf<MessageType::TargetRing>(message)); break;
    case MessageType::RunStarted: onRunStarted(); break;
    case MessageType::GhostMoved: onGhostMoved(payloadOf<MessageType::GhostMoved>(message)); break;
    case MessageType::GhostRemoved: onGhostRemoved(); break;
    case MessageType::CameraCut: cameraCut = true; break;
    default: break;
    }
}

ModelInstances* WorldMirror::find(const std::string& modelName)
{
    const auto found = models.find(modelName);
    if (found != models.end())
        return &found->second;
    log << "No model named '" << modelName << "' to draw; the message is ignored." << std::endl;
    return nullptr;
}

void WorldMirror::onActorUpdate(const ActorUpdate& actor)
{
    ModelInstances* shown = find(actor.modelName);
    if (!shown)
        return;
    ModelInstances* volume = nullptr;
    if (actor.showDebug && !actor.debugModelName.empty())
        volume = find(actor.debugModelName);
    shown->add(actor.id);
    if (volume)
        volume->add(actor.id);
    shown->place(actor.id, modelMatrix(actor.transform));
    if (volume)
        volume->place(actor.id, modelMatrix(debugPlacement(actor)));
}

// The ghost is the one instance of its model; it appears where it is first put.
void WorldMirror::onGhostMoved(const Transform& place)
{
    if (ModelInstances* ghost = find(modelNames::ghost)) {
        ghost->add(ghostInstance);
        ghost->place(ghostInstance, modelMatrix(place));
    }
}

void WorldMirror::onGhostRemoved()
{
    if (ModelInstances* ghost = find(modelNames::ghost))
        ghost->remove(ghostInstance);
}

void WorldMirror::onModelChange(UID uid, const std::string& modelName)
{
    if (ModelInstances* shown = find(modelName))
        shown->remove(uid);
}

void WorldMirror::onCameraTransform(const Transform& transform)
{
    followed = transform;
    camera_.followTransform(transform);
}

// A switch of camera is a cut: the new camera starts afresh from wherever the game next puts it.
void WorldMirror::onPlayMode(const PlayMode& mode)
{
    if (mode.freeCamera != mode_.freeCamera) {
        followed.reset();
        previousFollowed.reset();
    }
    mode_ = mode;
}

// Posted at every start of a run and after every ring passed. Without the guide it shows nothing.
void WorldMirror::onTargetRing(const TargetRing& target)
{
    if (!guide)
        return;
    targetRing_ = target.position;
}

void WorldMirror::onPlayerUpdate(const PlayerUpdate& player)
{
    aims.push_back(TrailAim{player, restartTrails});
    restartTrails = false;
}

// The flyer is back on the start line: the trails start afresh there instead of filling the jump
// with sparks.
void WorldMirror::onRunStarted()
{
    restartTrails = true;
    runStarted = true;
}

void WorldMirror::startTick()
{
    for (auto& [name, instances] : models)
        instances.keepAsPrevious();
    previousFollowed = followed;
}

// The tick's camera after a cut is drawn as it is, not blended from the camera before it.
void WorldMirror::finishTick()
{
    aims.clear();
    if (std::exchange(cameraCut, false))
        previousFollowed.reset();
    if (!runStarted)
        return;
    for (auto& [name, instances] : models)
        instances.forgetPrevious();
    previousFollowed.reset();
    runStarted = false;
}

std::vector<glm::mat4> WorldMirror::drawnMatrices(const std::string& modelName, float blend) const
{
    const auto found = models.find(modelName);
    return found != models.end() ? found->second.drawnMatrices(blend) : std::vector<glm::mat4>{};
}

Camera WorldMirror::drawnCamera(float blend) const
{
    Camera drawn = camera_;
    if (blend < 1.0f && followed && previousFollowed)
        drawn.followTransform(interpolate(*previousFollowed, *followed, blend));
    return drawn;
}
