#pragma once

#include "messaging/DebugToggles.h"
#include "messaging/IMessageBus.h"
#include "messaging/Transform.h"
#include "messaging/UID.h"
#include "messaging/UIDFactory.h"
#include "render/BuiltInScene.h"
#include "render/Camera.h"
#include "render/GuideArrow.h"
#include "render/Hud.h"
#include "render/Trails.h"
#include "render/ViewSettings.h"

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>

#include <memory>
#include <optional>
#include <string>

struct ActorUpdateData;
struct TargetRingData;
class BloomPipeline;
class RenderTarget;
class PassTimes;
class Pipeline;

// The renderer: owns every GPU resource and keeps its own mirror of the scene, built only from
// bus messages. render() draws the world into an HDR framebuffer, adds the particle trails, runs
// the bloom into the window and writes the HUD on top. The mirror keeps the last two simulation
// ticks of every instance and of the chase camera, so a frame can be drawn between them.
//
// Its working parts live in their own types: the built-in scene (models, materials, light), the
// trails, the HUD and the guide arrow toward the target ring.
class RenderState : public IMessageBus {
public:
    // The built-in scene's files as readSceneFiles gives them. Needs a current GL context.
    RenderState(MessageBus* messageBus, const ViewSettings& view, const SceneFiles& sceneFiles);
    ~RenderState() override;

    void onNotify(std::shared_ptr<MessageBase> message) override;

    // A new frame: the count of sparks spawned starts from zero.
    void startFrame();
    // Called before each simulation tick's delivery: what the mirror shows now becomes the
    // previous tick. After a reset (a Reset or BestTime message, which every reset posts) the
    // previous tick is forgotten instead, so the jump is never drawn half-way.
    void startTick();
    // After the tick's delivery: the trails spawn their sparks along the flyer's path of the tick,
    // then every spark ages by `sparkAgeMs`, the tick's share of the frame's real time.
    void finishTick(float sparkAgeMs);
    // A frame that runs no tick: the sparks only age.
    void ageSparks(float milliseconds);

    // Draws the frame `blend` of the way from the previous tick to the newest, in (0, 1]: 1 shows
    // the newest tick exactly. New instances and a camera that just started following are
    // drawn where they are.
    void render(float blend = 1.0f);

    // The share of the window's width and height that the world, the particles and the bloom
    // are drawn at, clamped to [0.25, 1]; the picture is stretched over the window and the HUD
    // stays at the window's resolution. 1 (the start) draws everything at full resolution.
    void setRenderScale(float scale);
    float renderScale() const { return scale; }
    // The pixels the scene is drawn into at the current scale, from (0, 0) of its target.
    glm::ivec2 sceneRegion() const;

    // Times each pass of the frames drawn from now on into `times` (null: no more). For profiling
    // only: the frame's own GpuTimer must be off, GL times one span at once.
    void timePasses(PassTimes* times);

    // How the HUD names the keys (the help text, the help and pause keys).
    void setKeyNames(const HudKeys& names) { hud_.setKeyNames(names); }

    // What the tests, the benchmarks and the tools look at.
    const Trails& trails() const { return trails_; }
    const Hud& hud() const { return hud_; }
    // The arrow toward the target ring and the ring count (ViewSettings::guide).
    bool showsGuide() const { return guideArrow.has_value(); }
    const Camera& camera() const { return camera_; }
    const ModelRegistry& models() const { return scene.models; }
    const MaterialRegistry& materials() const { return scene.materials; }
    const RenderTarget& sceneTarget() const { return *sceneTarget_; }
    BloomPipeline& bloom() { return *bloom_; }
    bool isDebugCamera() const { return toggles.isDebugCamera(); }
    bool isDebugGeometry() const { return toggles.isDebugGeometry(); }

private:
    // The pipelines of the world, each with its setup callback.
    std::shared_ptr<Pipeline> makeScenePipeline(const char* vertexPath, const char* fragmentPath);
    std::shared_ptr<Pipeline> makeParticlePipeline();
    std::shared_ptr<Pipeline> makeGhostPipeline();
    // Per-frame scene uniforms on the pipeline that is current.
    void setSceneUniforms(const Pipeline* pipeline) const;

    // Instances of registered models; a name that is not registered changes nothing.
    void addModelInstance(const std::string& name, UID uid);
    void setModelInstanceMatrix(const std::string& name, const glm::mat4& matrix, UID uid);
    void removeModelInstance(UID uid, const std::string& name);
    Model* findModel(const std::string& name);
    // Reports a message that names a model the renderer does not have.
    bool knowsModel(const std::string& name) const;

    void onActorUpdate(const ActorUpdateData& actor);
    void onToggleDebugCamera();
    void onTargetRing(const TargetRingData& target);

    void drawScene(float blend);
    void drawWorld(glm::ivec2 region, float blend) const;
    void drawModels(float blend) const;
    void drawTrails() const;
    void drawGhosts(float blend) const;

    UIDFactory pipelineIds; // the renderer's own; the game names its actors apart
    Camera camera_;
    std::shared_ptr<Pipeline> texPipeline;
    std::shared_ptr<Pipeline> colorPipeline;
    std::shared_ptr<Pipeline> particlePipeline;
    Trails trails_;
    Hud hud_;
    std::optional<GuideArrow> guideArrow; // none when the guide is off
    BuiltInScene scene;
    std::unique_ptr<RenderTarget> sceneTarget_; // the world is drawn here, then bloomed into the window
    std::shared_ptr<BloomPipeline> bloom_;
    std::shared_ptr<Pipeline> ghostPipeline; // see-through flat colour, no depth writes

    std::optional<Transform> followed;         // the chase camera as of the newest tick
    std::optional<Transform> previousFollowed; // and as of the tick before
    bool jumped = false;                       // a reset was heard since the last startTick
    DebugToggles toggles;
    glm::ivec2 windowSize;          // pixels; every target has this size
    float scale = 1.0f;             // see setRenderScale
    PassTimes* passTimes = nullptr; // see timePasses
};
