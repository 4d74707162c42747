#pragma once

#include "render/BuiltInScene.h"
#include "render/GuideArrow.h"
#include "render/Hud.h"
#include "render/Pipeline.h"
#include "render/Trails.h"
#include "render/resources/BloomPipeline.h"
#include "render/resources/RenderTarget.h"
#include "scene/Camera.h"
#include "scene/ViewSettings.h"

#include <glm/vec2.hpp>

#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class GpuTimer;
class PassTimes;
class RenderScaleController;
class Scene;
class WorldMirror;

// The renderer: owns every GPU resource and draws the scene it is given (Scene, kept from the bus
// without GL). render() draws the world into an HDR framebuffer, adds the particle trails, runs
// the bloom into the window and writes the HUD on top. With the automatic render scale it times
// its own frames on the GL and chooses the scale that holds the frame time.
//
// Its working parts live in their own types: the built-in scene (models, materials, light), the
// trails, the HUD and the guide arrow toward the target ring.
class RenderState {
public:
    // The built-in scene's files as readSceneFiles gives them. What loading the scene says goes to
    // `log`, which outlives the renderer. Needs a current GL context.
    RenderState(const ViewSettings& view, const SceneFiles& sceneFiles, std::ostream& log);
    ~RenderState();

    RenderState(const RenderState&) = delete;
    RenderState& operator=(const RenderState&) = delete;

    // A new frame: the count of sparks spawned starts from zero.
    void startFrame();
    // After a tick's delivery, before the scene finishes the tick: the trails spawn their sparks
    // along the flyer's path of the tick (the scene's trail aims), then every spark ages by
    // `sparkAgeMs`, the tick's share of the frame's real time.
    void followTick(const Scene& scene, float sparkAgeMs);
    // A frame that runs no tick: the sparks only age.
    void ageSparks(float milliseconds);

    // Draws the scene `blend` of the way from its previous tick to the newest, in (0, 1]: 1 shows
    // the newest tick exactly. New instances and a camera that just started following are
    // drawn where they are.
    void render(const Scene& scene, float blend = 1.0f);
    // Draws the same picture again for a paused game: untimed, so the render scale stays.
    void redraw(const Scene& scene, float blend) { draw(scene, blend); }

    // The models the built-in scene has, by name: the scene mirrors these.
    std::vector<std::string> modelNames() const;

    // The share of the window's width and height that the world, the particles and the bloom
    // are drawn at, clamped to [0.25, 1]; the picture is stretched over the window and the HUD
    // stays at the window's resolution. 1 (the start) draws everything at full resolution.
    void setRenderScale(float scale);
    float renderScale() const { return scale; }
    // The pixels the scene is drawn into at the current scale, from (0, 0) of its target.
    glm::ivec2 sceneRegion() const;
    // From now on each frame is timed on the GL, and the times that have arrived (from a frame or
    // two ago) choose the scale that holds `frameTimeMs` per frame (render scale auto).
    void holdFrameTime(float frameTimeMs);
    // The scale is no longer chosen: it stays where it is until set.
    void releaseFrameTime();

    // Times each pass of the frames drawn from now on into `times` (null: no more). For profiling
    // only: meanwhile the frames are not timed as a whole, and the scale stays where it is.
    void timePasses(PassTimes* times);

    // What the tests, the benchmarks and the tools look at.
    const Trails& trails() const { return trails_; }
    // The arrow toward the target ring and the ring count (ViewSettings::guide).
    bool showsGuide() const { return guideArrow.has_value(); }
    const ModelRegistry& models() const { return builtIn.models; }
    const MaterialRegistry& materials() const { return builtIn.materials; }
    const RenderTarget& sceneTarget() const { return sceneTarget_; }
    BloomPipeline& bloom() { return bloom_; }

private:
    // The pipelines of the world, each with its setup callback.
    Pipeline makeScenePipeline(const char* vertexPath, const char* fragmentPath, std::ostream& log);
    Pipeline makeParticlePipeline(std::ostream& log);
    Pipeline makeGhostPipeline(std::ostream& log);
    Pipeline makeSkyPipeline(std::ostream& log);
    // Per-frame scene uniforms on the pipeline that is current.
    void setSceneUniforms(const Pipeline* pipeline) const;

    void draw(const Scene& scene, float blend);
    void adaptScale();
    void drawScene(const WorldMirror& world, float blend);
    void drawWorld(const WorldMirror& world, glm::ivec2 region, float blend) const;
    void drawModels(const WorldMirror& world, float blend) const;
    void drawSky(const WorldMirror& world, float blend) const;
    void drawTrails() const;
    void drawGhosts(const WorldMirror& world, float blend) const;

    Camera frameCamera; // the camera of the frame being drawn, from the scene
    Pipeline texPipeline;
    Pipeline colorPipeline;
    Pipeline particlePipeline;
    Pipeline ghostPipeline; // see-through flat colour, no depth writes
    Pipeline skyPipeline;   // the sky's texture, unlit
    Trails trails_;
    Hud hud_;
    BuiltInScene builtIn;
    RenderTarget sceneTarget_; // the world is drawn here, then bloomed into the window
    BloomPipeline bloom_;
    std::optional<GuideArrow> guideArrow;               // none when the guide is off
    glm::ivec2 windowSize;                              // pixels; every target has this size
    float scale = 1.0f;                                 // see setRenderScale
    std::unique_ptr<GpuTimer> gpuTimer;                 // while the scale is automatic
    std::unique_ptr<RenderScaleController> scaleChoice; // likewise
    PassTimes* passTimes = nullptr;                     // see timePasses
};
