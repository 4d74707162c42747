#include "render/RenderState.h"

#include "messaging/ActorUpdateData.h"
#include "messaging/Message.h"
#include "messaging/ModelChangeData.h"
#include "messaging/ModelNames.h"
#include "messaging/PlayerInput.h"
#include "messaging/PlayerUpdateData.h"
#include "messaging/TargetRingData.h"
#include "render/AssetPaths.h"
#include "render/PassTimes.h"
#include "render/Pipeline.h"
#include "render/RenderScaleController.h"
#include "render/resources/BloomPipeline.h"
#include "render/resources/RenderTarget.h"

#include <GL/glew.h>
#include <glm/common.hpp>

#include <algorithm>
#include <iostream>

namespace {

constexpr float ghostOpacity = 0.35f;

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

RenderState::RenderState(MessageBus* messageBus, const ViewSettings& view, const SceneFiles& sceneFiles)
    : IMessageBus{messageBus}, camera_{view.fov, static_cast<float>(view.width), static_cast<float>(view.height),
                                       view.near, view.far},
      texPipeline{makeScenePipeline(assetPaths::texShaderVert, assetPaths::texShaderFrag)},
      colorPipeline{makeScenePipeline(assetPaths::colorShaderVert, assetPaths::colorShaderFrag)},
      particlePipeline{makeParticlePipeline()}, hud_{pipelineIds, static_cast<float>(view.width),
                                                     static_cast<float>(view.height), camera_.pixelProjection()},
      scene{texPipeline, colorPipeline, sceneFiles}, sceneTarget_{std::make_unique<RenderTarget>(
                                                         view.width, view.height, RenderTarget::Depth::Renderbuffer)},
      bloom_{std::make_shared<BloomPipeline>(pipelineIds, view.width, view.height, sceneTarget_->colorTexture(),
                                             view.brightness)},
      ghostPipeline{makeGhostPipeline()}, windowSize{view.width, view.height}
{
    glViewport(0, 0, view.width, view.height);
    scene.addGhost(ghostPipeline);
    if (view.guide)
        guideArrow.emplace(pipelineIds, static_cast<float>(view.width), static_cast<float>(view.height),
                           camera_.pixelProjection());
}

RenderState::~RenderState() = default;

std::shared_ptr<Pipeline> RenderState::makeScenePipeline(const char* vertexPath, const char* fragmentPath)
{
    return std::make_shared<Pipeline>(vertexPath, fragmentPath, pipelineIds.generate(),
                                      [this](const Pipeline* pipeline) { setSceneUniforms(pipeline); });
}

// Sparks are camera-facing quads, blended without depth.
std::shared_ptr<Pipeline> RenderState::makeParticlePipeline()
{
    return std::make_shared<Pipeline>(
        assetPaths::particleVert, assetPaths::particleFrag, pipelineIds.generate(), [this](const Pipeline* pipeline) {
            setSceneUniforms(pipeline);
            glDisable(GL_DEPTH_TEST);
            glDisable(GL_CULL_FACE);
            const glm::mat4& view = camera_.view();
            pipeline->setUniform("cameraRight", glm::vec3{view[0][0], view[1][0], view[2][0]});
            pipeline->setUniform("cameraUp", glm::vec3{view[0][1], view[1][1], view[2][1]});
        });
}

// The ghost blends and leaves the depth buffer alone, so it never hides what is behind it.
std::shared_ptr<Pipeline> RenderState::makeGhostPipeline()
{
    return std::make_shared<Pipeline>(assetPaths::colorShaderVert, assetPaths::ghostShaderFrag, pipelineIds.generate(),
                                      [this](const Pipeline* pipeline) {
                                          setSceneUniforms(pipeline);
                                          glEnable(GL_BLEND);
                                          glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
                                          glDepthMask(GL_FALSE); // drawGhosts turns it back on
                                          pipeline->setUniform("opacity", ghostOpacity);
                                      });
}

void RenderState::setSceneUniforms(const Pipeline* pipeline) const
{
    pipeline->setUniform("viewProjMatrix", camera_.projection() * camera_.view());
    pipeline->setUniform("camera_world", camera_.focus().position);
    pipeline->setUniform("directionalLight.color", scene.directionalLight.color);
    pipeline->setUniform("directionalLight.direction", scene.directionalLight.direction);
}

void RenderState::onNotify(std::shared_ptr<MessageBase> message)
{
    switch (message->type) {
    case MessageType::PlayerInput:
        if (toggles.isDebugCamera())
            camera_.applyDebugInput(payloadOf<MessageType::PlayerInput>(message));
        break;
    case MessageType::ActorUpdate: onActorUpdate(payloadOf<MessageType::ActorUpdate>(message)); break;
    case MessageType::CameraTransform:
        followed = payloadOf<MessageType::CameraTransform>(message);
        camera_.followTransform(*followed);
        break;
    case MessageType::ModelChange: {
        const ModelChangeData& change = payloadOf<MessageType::ModelChange>(message);
        if (knowsModel(change.modelName))
            removeModelInstance(UID{change.actorId}, change.modelName);
        break;
    }
    case MessageType::ToggleDebugCamera: onToggleDebugCamera(); break;
    case MessageType::ToggleDebugGeometry: toggles.apply(message->type); break;
    case MessageType::ToggleHelp: hud_.toggleHelp(); break;
    case MessageType::CurrentTime: hud_.setCurrentTime(payloadOf<MessageType::CurrentTime>(message)); break;
    case MessageType::BestTime:
        // Posted by every reset: the flyer has jumped back to the start. The trails start afresh
        // there instead of filling the jump with sparks, and the next tick is drawn where it is.
        hud_.setBestTime(payloadOf<MessageType::BestTime>(message));
        trails_.restart();
        jumped = true;
        break;
    case MessageType::Reset:
        jumped = true;
        hud_.clearSplit(); // the split belonged to the run the player abandoned
        break;
    case MessageType::SplitTime: hud_.showSplit(payloadOf<MessageType::SplitTime>(message)); break;
    case MessageType::PlayerUpdate: trails_.aim(payloadOf<MessageType::PlayerUpdate>(message)); break;
    case MessageType::TargetRing: onTargetRing(payloadOf<MessageType::TargetRing>(message)); break;
    case MessageType::Pause: hud_.setPaused(true); break;
    case MessageType::Resume: hud_.setPaused(false); break;
    default: break;
    }
}

void RenderState::onToggleDebugCamera()
{
    toggles.apply(MessageType::ToggleDebugCamera);
    if (toggles.isDebugCamera())
        camera_.beginFreeFlight();
    // The chase camera starts afresh from wherever the game next puts it.
    followed.reset();
    previousFollowed.reset();
}

// Posted at every start of a run and after every ring passed. Without the guide it shows nothing.
void RenderState::onTargetRing(const TargetRingData& target)
{
    if (!guideArrow)
        return;
    guideArrow->aimAt(target.position);
    hud_.setTargetRing(target.ring, target.ringCount);
}

void RenderState::onActorUpdate(const ActorUpdateData& actor)
{
    if (!knowsModel(actor.modelName))
        return;
    const bool showsDebug = actor.showDebug && !actor.debugModelName.empty() && knowsModel(actor.debugModelName);
    addModelInstance(actor.modelName, actor.id);
    if (showsDebug)
        addModelInstance(actor.debugModelName, actor.id);
    setModelInstanceMatrix(actor.modelName, modelMatrix(actor.transform), actor.id);
    if (showsDebug)
        setModelInstanceMatrix(actor.debugModelName, modelMatrix(debugPlacement(actor)), actor.id);
}

bool RenderState::knowsModel(const std::string& name) const
{
    if (scene.models.count(name) != 0)
        return true;
    std::cout << "RenderState: no model named '" << name << "'; the message is ignored." << std::endl;
    return false;
}

Model* RenderState::findModel(const std::string& name)
{
    const auto found = scene.models.find(name);
    return found != scene.models.end() ? found->second.get() : nullptr;
}

void RenderState::addModelInstance(const std::string& name, UID uid)
{
    if (Model* model = findModel(name))
        model->addInstance(uid);
}

void RenderState::setModelInstanceMatrix(const std::string& name, const glm::mat4& matrix, UID uid)
{
    if (Model* model = findModel(name))
        model->setInstanceMatrix(uid, matrix);
}

void RenderState::removeModelInstance(UID uid, const std::string& name)
{
    if (Model* model = findModel(name))
        model->removeInstance(uid);
}

void RenderState::startFrame()
{
    trails_.startFrame();
}

void RenderState::finishTick(float sparkAgeMs)
{
    trails_.spawn();
    trails_.age(sparkAgeMs);
}

void RenderState::ageSparks(float milliseconds)
{
    trails_.age(milliseconds);
}

void RenderState::startTick()
{
    for (const auto& [name, model] : scene.models) {
        if (jumped)
            model->forgetPrevious();
        else
            model->keepAsPrevious();
    }
    previousFollowed = jumped ? std::nullopt : followed;
    jumped = false;
    hud_.tick();
}

void RenderState::render(float blend)
{
    // The chase camera is drawn between its last two ticks, then put back on the newest so that
    // the free camera, when switched on, starts from there.
    const bool blendCamera = !toggles.isDebugCamera() && blend < 1.0f && followed && previousFollowed;
    if (blendCamera)
        camera_.followTransform(interpolate(*previousFollowed, *followed, blend));
    drawScene(blend);
    {
        const PassTimes::Span span{passTimes, "hud"};
        hud_.draw(trails_.particleCount());
    }
    if (guideArrow) {
        const PassTimes::Span span{passTimes, "guide"};
        guideArrow->draw(camera_.view(), camera_.projection()); // the free camera's, when it is on
    }
    if (blendCamera)
        camera_.followTransform(*followed);
}

void RenderState::timePasses(PassTimes* times)
{
    passTimes = times;
    bloom_->timePasses(times);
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
void RenderState::drawScene(float blend)
{
    const glm::ivec2 region = sceneRegion();
    drawWorld(region, blend);
    if (!toggles.isDebugGeometry())
        drawTrails();
    bloom_->render(region);
    if (toggles.isDebugGeometry())
        drawTrails();
}

void RenderState::drawWorld(glm::ivec2 region, float blend) const
{
    const PassTimes::Span span{passTimes, "world"};
    // Only the region is cleared: the bloom covers the whole window, and the rest of the target
    // is never read. A full-size clear costs as much as a pass at the lowest scales.
    sceneTarget_->bind();
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glEnable(GL_SCISSOR_TEST);
    glScissor(0, 0, region.x, region.y);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glDisable(GL_SCISSOR_TEST);
    glViewport(0, 0, region.x, region.y);
    drawModels(blend);
    drawGhosts(blend);
}

void RenderState::drawTrails() const
{
    const PassTimes::Span span{passTimes, "trails"};
    trails_.draw(*particlePipeline);
}

void RenderState::drawModels(float blend) const
{
    UID last = noPipeline;
    for (const auto& [name, model] : scene.models)
        last = model->draw(last, blend);
}

void RenderState::drawGhosts(float blend) const
{
    const auto ghost = scene.models.find(modelNames::ghost);
    const auto flyer = scene.models.find(modelNames::pelorin);
    if (ghost == scene.models.end() || flyer == scene.models.end() || ghost->second->instanceMatrices().empty())
        return;
    ghost->second->drawAs(*flyer->second, *scene.ghostMaterial, noPipeline, blend);
    glDepthMask(GL_TRUE); // every clear of depth needs it
}
