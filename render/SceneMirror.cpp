#include "render/SceneMirror.h"

#include "messaging/ActorUpdateData.h"
#include "messaging/Message.h"
#include "messaging/ModelChangeData.h"
#include "messaging/ModelNames.h"
#include "messaging/PlayMode.h"
#include "messaging/PlayerUpdateData.h"
#include "messaging/RunResult.h"
#include "messaging/RunStart.h"
#include "messaging/TargetRingData.h"

#include <ostream>

namespace {

// Where the renderer draws an actor's collision volume: the debug transform applied on top of the
// actor's, positions added in world space.
Transform debugPlacement(const ActorUpdateData& actor)
{
    Transform placed;
    placed.rotation = actor.debugTransform.rotation * actor.transform.rotation;
    placed.position = actor.transform.position + actor.debugTransform.position;
    placed.scale = actor.transform.scale * actor.debugTransform.scale;
    return placed;
}

} // namespace

SceneMirror::SceneMirror(MessageBus* messageBus, const ViewSettings& view, const std::vector<std::string>& modelNames,
                         std::ostream& logStream)
    : IMessageBus{messageBus}, log{logStream}, camera_{view}, guide{view.guide}
{
    for (const std::string& name : modelNames)
        models.try_emplace(name);
}

void SceneMirror::onNotify(std::shared_ptr<MessageBase> message)
{
    switch (message->type) {
    case MessageType::ActorUpdate: onActorUpdate(payloadOf<MessageType::ActorUpdate>(message)); break;
    case MessageType::CameraTransform: onCameraTransform(payloadOf<MessageType::CameraTransform>(message)); break;
    case MessageType::ModelChange: {
        const ModelChangeData& change = payloadOf<MessageType::ModelChange>(message);
        onModelChange(UID{change.actorId}, change.modelName);
        break;
    }
    case MessageType::PlayMode: onPlayMode(payloadOf<MessageType::PlayMode>(message)); break;
    case MessageType::CurrentTime: hud_.setCurrentTime(payloadOf<MessageType::CurrentTime>(message)); break;
    case MessageType::BestTime: hud_.setBestTime(payloadOf<MessageType::BestTime>(message)); break;
    case MessageType::SplitTime: hud_.showSplit(payloadOf<MessageType::SplitTime>(message)); break;
    case MessageType::PlayerUpdate: onPlayerUpdate(payloadOf<MessageType::PlayerUpdate>(message)); break;
    case MessageType::TargetRing: onTargetRing(payloadOf<MessageType::TargetRing>(message)); break;
    case MessageType::RunStarted: onRunStarted(payloadOf<MessageType::RunStarted>(message)); break;
    case MessageType::CourseStarted: hud_.setCourseName(payloadOf<MessageType::CourseStarted>(message)); break;
    case MessageType::CourseList: hud_.setCourseList(payloadOf<MessageType::CourseList>(message)); break;
    case MessageType::MedalTarget: hud_.setMedalTarget(payloadOf<MessageType::MedalTarget>(message)); break;
    case MessageType::RunFinished: onRunFinished(payloadOf<MessageType::RunFinished>(message)); break;
    case MessageType::GhostMoved: onGhostMoved(payloadOf<MessageType::GhostMoved>(message)); break;
    case MessageType::GhostRemoved: onGhostRemoved(); break;
    default: break;
    }
}

ModelInstances* SceneMirror::find(const std::string& modelName)
{
    const auto found = models.find(modelName);
    if (found != models.end())
        return &found->second;
    log << "No model named '" << modelName << "' to draw; the message is ignored." << std::endl;
    return nullptr;
}

void SceneMirror::onActorUpdate(const ActorUpdateData& actor)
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
void SceneMirror::onGhostMoved(const Transform& place)
{
    if (ModelInstances* ghost = find(modelNames::ghost)) {
        ghost->add(ghostInstance);
        ghost->place(ghostInstance, modelMatrix(place));
    }
}

void SceneMirror::onGhostRemoved()
{
    if (ModelInstances* ghost = find(modelNames::ghost))
        ghost->remove(ghostInstance);
}

void SceneMirror::onModelChange(UID uid, const std::string& modelName)
{
    if (ModelInstances* shown = find(modelName))
        shown->remove(uid);
}

void SceneMirror::onCameraTransform(const Transform& transform)
{
    followed = transform;
    camera_.followTransform(transform);
}

// A switch of camera is a cut: the new camera starts afresh from wherever the game next puts it.
void SceneMirror::onPlayMode(const PlayMode& mode)
{
    if (mode.freeCamera != mode_.freeCamera) {
        followed.reset();
        previousFollowed.reset();
    }
    mode_ = mode;
    hud_.setMode(mode);
}

// Posted at every start of a run and after every ring passed. Without the guide it shows nothing.
void SceneMirror::onTargetRing(const TargetRingData& target)
{
    if (!guide)
        return;
    targetRing_ = target.position;
    hud_.setTargetRing(target.ring, target.ringCount);
}

void SceneMirror::onPlayerUpdate(const PlayerUpdateData& player)
{
    aims.push_back(TrailAim{player, restartTrails});
    restartTrails = false;
}

// The flyer is back on the start line: the trails start afresh there instead of filling the jump
// with sparks. A split belongs to the run before; a finished run's stays up, as it was earned.
void SceneMirror::onRunStarted(RunStart why)
{
    restartTrails = true;
    runStarted = true;
    if (why == RunStart::Reset)
        hud_.clearSplit();
}

// A finish on a course with medals shows the medal won, none included.
void SceneMirror::onRunFinished(const RunResult& result)
{
    if (hud_.hasMedals())
        hud_.showMedal(result.medal);
}

void SceneMirror::startTick()
{
    for (auto& [name, instances] : models)
        instances.keepAsPrevious();
    previousFollowed = followed;
    hud_.tick();
}

void SceneMirror::finishTick()
{
    aims.clear();
    if (!runStarted)
        return;
    for (auto& [name, instances] : models)
        instances.forgetPrevious();
    previousFollowed.reset();
    runStarted = false;
}

std::vector<glm::mat4> SceneMirror::drawnMatrices(const std::string& modelName, float blend) const
{
    const auto found = models.find(modelName);
    return found != models.end() ? found->second.drawnMatrices(blend) : std::vector<glm::mat4>{};
}

Camera SceneMirror::drawnCamera(float blend) const
{
    Camera drawn = camera_;
    if (blend < 1.0f && followed && previousFollowed)
        drawn.followTransform(interpolate(*previousFollowed, *followed, blend));
    return drawn;
}
