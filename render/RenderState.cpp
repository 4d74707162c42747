#include "render/RenderState.h"

#include "messaging/ModelNames.h"
#include "render/AssetPaths.h"
#include "render/GpuTimer.h"
#include "render/PassTimes.h"
#include "render/RenderScaleController.h"
#include "scene/Scene.h"

#include <GL/glew.h>
#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/matrix.hpp>

#include <algorithm>
#include <string>
#include <vector>

namespace {

constexpr float ghostOpacity = 0.35f;

} // namespace

RenderState::RenderState(const ViewSettings& view, const SceneFiles& sceneFiles, std::ostream& log)
    : frameCamera{view}, texPipeline{makeScenePipeline(assetPaths::texShaderVert, assetPaths::texShaderFrag, log)},
      colorPipeline{makeScenePipeline(assetPaths::colorShaderVert, assetPaths::colorShaderFrag, log)},
      particlePipeline{makeParticlePipeline(log)}, ghostPipeline{makeGhostPipeline(log)},
      skyPipeline{makeSkyPipeline(log)}, hud_{static_cast<float>(view.width), static_cast<float>(view.height),
                                              frameCamera.pixelProjection(), log},
      builtIn{{&texPipeline, &colorPipeline, &ghostPipeline, &skyPipeline}, sceneFiles, log},
      sceneTarget_{view.width, view.height, RenderTarget::Depth::Renderbuffer, RenderTarget::Color::Hdr, log},
      bloom_{view.width, view.height, sceneTarget_.colorTexture(), view.brightness, log}, windowSize{view.width,
                                                                                                     view.height}
{
    glViewport(0, 0, view.width, view.height);
    if (view.guide)
        guideArrow.emplace(static_cast<float>(view.width), static_cast<float>(view.height),
                           frameCamera.pixelProjection(), log);
}

RenderState::~RenderState() = default;

Pipeline RenderState::makeScenePipeline(const char* vertexPath, const char* fragmentPath, std::ostream& log)
{
    return Pipeline{vertexPath, fragmentPath, log, [this](const Pipeline* pipeline) { setSceneUniforms(pipeline); }};
}

// Sparks are camera-facing quads, blended without depth.
Pipeline RenderState::makeParticlePipeline(std::ostream& log)
{
    return Pipeline{assetPaths::particleVert, assetPaths::particleFrag, log, [this](const Pipeline* pipeline) {
                        setSceneUniforms(pipeline);
                        glDisable(GL_DEPTH_TEST);
                        glDisable(GL_CULL_FACE);
                        const glm::mat4& view = frameCamera.view();
                        pipeline->setUniform("cameraRight", glm::vec3{view[0][0], view[1][0], view[2][0]});
                        pipeline->setUniform("cameraUp", glm::vec3{view[0][1], view[1][1], view[2][1]});
                    }};
}

// The ghost blends and leaves the depth buffer alone, so it never hides what is behind it.
Pipeline RenderState::makeGhostPipeline(std::ostream& log)
{
    return Pipeline{assetPaths::colorShaderVert, assetPaths::ghostShaderFrag, log, [this](const Pipeline* pipeline) {
                        setSceneUniforms(pipeline);
                        glEnable(GL_BLEND);
                        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
                        glDepthMask(GL_FALSE); // drawGhosts turns it back on
                        pipeline->setUniform("opacity", ghostOpacity);
                    }};
}

Pipeline RenderState::makeSkyPipeline(std::ostream& log)
{
    return Pipeline{assetPaths::skyShaderVert, assetPaths::skyShaderFrag, log, [this](const Pipeline* pipeline) {
                        pipeline->setUniform("viewProjMatrix", frameCamera.projection() * frameCamera.view());
                    }};
}

void RenderState::setSceneUniforms(const Pipeline* pipeline) const
{
    pipeline->setUniform("viewProjMatrix", frameCamera.projection() * frameCamera.view());
    pipeline->setUniform("camera_world", frameCamera.focus().position);
    pipeline->setUniform("directionalLight.color", builtIn.directionalLight.color);
    pipeline->setUniform("directionalLight.direction", builtIn.directionalLight.direction);
}

void RenderState::startFrame()
{
    trails_.startFrame();
}

void RenderState::followTick(const Scene& scene, float sparkAgeMs)
{
    for (const TrailAim& aim : scene.world().trailAims())
        trails_.aim(aim);
    trails_.spawn();
    trails_.age(sparkAgeMs);
}

std::vector<std::string> RenderState::modelNames() const
{
    std::vector<std::string> names;
    for (const auto& [name, model] : builtIn.models)
        names.push_back(name);
    return names;
}

void RenderState::ageSparks(float milliseconds)
{
    trails_.age(milliseconds);
}

// Pass timing and frame timing would overlap, and GL times one span at once: while the passes are
// timed the frame is not, and the scale stays.
void RenderState::render(const Scene& scene, float blend)
{
    if (!gpuTimer || passTimes) {
        draw(scene, blend);
        return;
    }
    gpuTimer->begin(scale);
    draw(scene, blend);
    gpuTimer->end();
    adaptScale();
}

void RenderState::holdFrameTime(float frameTimeMs)
{
    gpuTimer = std::make_unique<GpuTimer>();
    scaleChoice = std::make_unique<RenderScaleController>(frameTimeMs);
    setRenderScale(scaleChoice->scale());
}

void RenderState::releaseFrameTime()
{
    gpuTimer.reset();
    scaleChoice.reset();
}

// The times that have arrived are of frames drawn a frame or two ago, each with its scale.
void RenderState::adaptScale()
{
    while (const std::optional<GpuTimer::Span> span = gpuTimer->takeResult())
        setRenderScale(scaleChoice->update(span->milliseconds, span->label));
}

void RenderState::draw(const Scene& scene, float blend)
{
    frameCamera = scene.world().drawnCamera(blend);
    drawScene(scene.world(), blend);
    {
        const PassTimes::Span span{passTimes, "hud"};
        hud_.draw(scene.hud(), trails_.particleCount());
    }
    if (guideArrow) {
        const PassTimes::Span span{passTimes, "guide"};
        guideArrow->draw(scene.world().targetRing(), frameCamera.view(), frameCamera.projection());
    }
}

void RenderState::timePasses(PassTimes* times)
{
    passTimes = times;
    bloom_.timePasses(times);
}

void RenderState::setRenderScale(float newScale)
{
    scale = std::clamp(newScale, RenderScaleController::minScale, RenderScaleController::maxScale);
}

glm::ivec2 RenderState::sceneRegion() const
{
    if (scale >= 1.0f)
        return windowSize;
    const glm::ivec2 region{glm::round(glm::vec2{windowSize} * scale)};
    return glm::max(region, glm::ivec2{1});
}

// World, ghosts and particles into the scene region of the HDR target, then the bloom stretches
// it over the window; leaves the window bound with its whole area as the viewport. Without debug
// geometry the trails glow through the bloom; with it they are drawn on top of the finished
// picture, so the collision volumes stay easy to read.
void RenderState::drawScene(const WorldMirror& world, float blend)
{
    const glm::ivec2 region = sceneRegion();
    drawWorld(world, region, blend);
    if (!world.mode().debugGeometry)
        drawTrails();
    bloom_.render(region);
    if (world.mode().debugGeometry)
        drawTrails();
}

void RenderState::drawWorld(const WorldMirror& world, glm::ivec2 region, float blend) const
{
    const PassTimes::Span span{passTimes, "world"};
    // Only the region is cleared: the bloom covers the whole window, and the rest of the target
    // is never read. A full-size clear costs as much as a pass at the lowest scales.
    sceneTarget_.bind();
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glEnable(GL_SCISSOR_TEST);
    glScissor(0, 0, region.x, region.y);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glDisable(GL_SCISSOR_TEST);
    glViewport(0, 0, region.x, region.y);
    drawModels(world, blend);
    drawSky(world, blend);
    drawGhosts(world, blend);
}

void RenderState::drawTrails() const
{
    const PassTimes::Span span{passTimes, "trails"};
    trails_.draw(particlePipeline);
}

// Everything opaque but the sky, front to back, so that the depth test spares the pixels behind:
// the models by their nearest instance, each model's instances nearest first. The sky comes after.
void RenderState::drawModels(const WorldMirror& world, float blend) const
{
    const glm::vec3 eye{glm::inverse(frameCamera.view())[3]};
    const auto distance = [&eye](const glm::mat4& matrix) { return glm::distance(eye, glm::vec3{matrix[3]}); };
    struct Batch {
        const Model* model;
        std::vector<glm::mat4> matrices;
    };
    std::vector<Batch> batches;
    for (const auto& [name, model] : builtIn.models) {
        std::vector<glm::mat4> matrices =
            name == modelNames::skydome ? std::vector<glm::mat4>{} : world.drawnMatrices(name, blend);
        if (matrices.empty())
            continue;
        std::sort(matrices.begin(), matrices.end(),
                  [&](const glm::mat4& a, const glm::mat4& b) { return distance(a) < distance(b); });
        batches.push_back({model.get(), std::move(matrices)});
    }
    std::sort(batches.begin(), batches.end(),
              [&](const Batch& a, const Batch& b) { return distance(a.matrices[0]) < distance(b.matrices[0]); });
    const Pipeline* current = nullptr; // the first draw makes its pipeline current
    for (const Batch& batch : batches)
        current = batch.model->draw(batch.matrices, current);
}

void RenderState::drawSky(const WorldMirror& world, float blend) const
{
    if (const auto sky = builtIn.models.find(modelNames::skydome); sky != builtIn.models.end())
        sky->second->draw(world.drawnMatrices(modelNames::skydome, blend), nullptr);
}

void RenderState::drawGhosts(const WorldMirror& world, float blend) const
{
    const auto flyer = builtIn.models.find(modelNames::pelorin);
    const std::vector<glm::mat4> ghosts = world.drawnMatrices(modelNames::ghost, blend);
    if (flyer == builtIn.models.end() || ghosts.empty())
        return;
    builtIn.models.at(modelNames::ghost)->drawAs(*flyer->second, *builtIn.ghostMaterial, ghosts, nullptr);
    glDepthMask(GL_TRUE); // every clear of depth needs it
}
