#pragma once

#include "messaging/MessageBase.h"
#include "messaging/PlayMode.h"
#include "messaging/Transform.h"
#include "scene/Camera.h"
#include "scene/ModelInstances.h"
#include "scene/TrailAim.h"
#include "scene/ViewSettings.h"

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

struct ActorUpdate;
struct TargetRing;

// The world as a frame is drawn from it, kept from the messages that change it: the instances of
// each model and the camera for the last two simulation ticks, the target ring, the debug views
// and the trails' aim. It answers what a frame drawn `blend` of the way from the previous tick to
// the newest shows, in (0, 1]: 1 is the newest tick exactly.
class WorldMirror {
public:
    // modelNames: the models the renderer draws; a message naming another is said on `log` and
    // ignored. `log` outlives the mirror.
    WorldMirror(const ViewSettings& view, const std::vector<std::string>& modelNames, std::ostream& log);

    // A message of the bus; the kinds that do not change the world are let by.
    void hear(const std::shared_ptr<MessageBase>& message);

    // Before each simulation tick's delivery: what the mirror shows now becomes the previous tick.
    void startTick();
    // After the tick's delivery (once the trails have taken its aims). When it started a run, the
    // flyer and everything else were put at the start: every instance and the chase camera forget
    // the tick before, so the jump is never drawn half-way.
    void finishTick();

    // Where the instances of a model are drawn; none for a model without instances or unknown.
    std::vector<glm::mat4> drawnMatrices(const std::string& modelName, float blend) const;
    // The camera a frame is drawn with, between its last two ticks.
    Camera drawnCamera(float blend) const;

    // The instances of a known model, as of the newest tick and the one before.
    const ModelInstances& instances(const std::string& modelName) const { return models.at(modelName); }
    // As of the newest tick.
    const Camera& camera() const { return camera_; }
    // The ring to fly through next, none before the first or without the guide.
    const std::optional<glm::vec3>& targetRing() const { return targetRing_; }
    // What the game is doing, as last posted.
    const PlayMode& mode() const { return mode_; }
    // The player's updates since the last finishTick, each marked when the trails start afresh.
    const std::vector<TrailAim>& trailAims() const { return aims; }

private:
    void onActorUpdate(const ActorUpdate& actor);
    void onModelChange(UID uid, const std::string& modelName);
    void onCameraTransform(const Transform& transform);
    void onPlayMode(const PlayMode& mode);
    void onTargetRing(const TargetRing& target);
    void onPlayerUpdate(const PlayerUpdate& player);
    void onRunStarted();
    void onGhostMoved(const Transform& place);
    void onGhostRemoved();
    ModelInstances* find(const std::string& modelName);

    // The ghost's instance among its model's: the game has one ghost at a time.
    static constexpr UID ghostInstance{-1};

    std::ostream& log;
    std::unordered_map<std::string, ModelInstances> models; // one entry per known model
    Camera camera_;
    std::optional<Transform> followed;         // the chase camera as of the newest tick
    std::optional<Transform> previousFollowed; // and as of the tick before
    bool guide;                                // ViewSettings::guide
    std::optional<glm::vec3> targetRing_;      // its centre, world space
    PlayMode mode_;
    std::vector<TrailAim> aims;
    bool restartTrails = true; // the next player update starts the trails afresh
    bool runStarted = false;   // since the last finishTick
    bool cameraCut = false;    // since the last finishTick
};
