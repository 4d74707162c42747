#include "render/RenderState.h"

#include "game/Actor.h"
#include "game/Player.h"
#include "messaging/Message.h"
#include "messaging/ModelChangeData.h"
#include "messaging/ModelNames.h"
#include "messaging/PlayerInput.h"
#include "messaging/Transform.h"
#include "messaging/UIDFactory.h"
#include "render/Pipeline.h"
#include "render/resources/BloomPipeline.h"
#include "render/resources/Font.h"
#include "render/resources/HdrTarget.h"
#include "render/resources/ModelLoader.h"
#include "render/resources/ParticleEmitter.h"
#include "render/resources/PrimitiveGeometry.h"
#include "render/resources/Texture.h"

#include <glm/common.hpp>
#include <glm/geometric.hpp>

#include <algorithm>
#include <iomanip>
#include <iostream>
#include <sstream>

namespace {

constexpr int fontPixelSize = 36;
constexpr float emitterBehind = 2.75f; // units behind the player
constexpr float emitterSide = 0.3f;    // units to either side along the pitch axis

const char* const helpLines[] = {"F1: toggle debug camera", "F2: toggle debug geometry",
                                 "W: accelerate",           "S: decelerate",
                                 "Mouse: rotate",           "R: reset"};

std::string fixed3(float value)
{
    std::ostringstream text;
    text << std::fixed << std::setprecision(3) << value;
    return text.str();
}

// Where the renderer draws an actor's collision volume: the debug transform applied on top of the
// actor's, positions added in world space.
Transform debugPlacement(const Actor& actor)
{
    Transform placed;
    placed.rotation = actor.debugTransform.rotation * actor.transform.rotation;
    placed.position = actor.transform.position + actor.debugTransform.position;
    placed.scale = actor.transform.scale * actor.debugTransform.scale;
    return placed;
}

// Particles live longest at moderate speed and briefly at top speed, so the trails keep a
// similar length: 0.4 at rest, 0.65 at a quarter of top speed, 0.2 from about two thirds on.
float particleLifeFactor(float speed)
{
    const float k1 = std::min(1.0f, std::max(0.2f, 1.5f - 2.0f * speed / 1.5f));
    const float k2 = std::min(1.0f, std::max(0.0f, speed / 1.5f + 0.4f));
    return k1 * k2;
}

} // namespace

RenderState::RenderState(MessageBus* bus, UIDFactory* uidFactory, float fov, float width, float height, float near,
                         float far, float brightness)
    : IMessageBus{bus}, windowHeight{height}, camera{fov, width, height, near, far}, uidFactory{uidFactory},
      windowSize{static_cast<int>(width), static_cast<int>(height)}
{
    glViewport(0, 0, static_cast<GLsizei>(width), static_cast<GLsizei>(height));
    createPipelines();
    particleEmitters.push_back(std::make_shared<ParticleEmitter>());
    particleEmitters.push_back(std::make_shared<ParticleEmitter>());
    fontPipeline = std::make_shared<Pipeline>("assets/shaders/fontShader.vert", "assets/shaders/fontShader.frag",
                                              uidFactory->generate(), [this](const Pipeline* pipeline) {
                                                  glEnable(GL_BLEND);
                                                  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
                                                  pipeline->setUniform("textColor", textColor);
                                                  pipeline->setUniform("ortho", camera.orthoProjection);
                                              });
    font = std::make_shared<Font>("assets/fonts/Montserrat-Regular.ttf", fontPixelSize);
    woodTexture = makeWoodTexture(texPipeline);
    addColorMaterials(materials, colorPipeline);
    fallbackMaterial = makeFallbackMaterial(colorPipeline);
    createModels();
    sceneTarget =
        std::make_unique<HdrTarget>(static_cast<int>(width), static_cast<int>(height), HdrTarget::Depth::Renderbuffer);
    bloom = std::make_shared<BloomPipeline>(uidFactory->generate(), uidFactory->generate(), static_cast<int>(width),
                                            static_cast<int>(height), sceneTarget->colorTexture(), brightness);
}

RenderState::~RenderState() = default;

void RenderState::createPipelines()
{
    const auto sceneSetup = [this](const Pipeline* pipeline) { setSceneUniforms(pipeline); };
    texPipeline = std::make_shared<Pipeline>("assets/shaders/texShader.vert", "assets/shaders/texShader.frag",
                                             uidFactory->generate(), sceneSetup);
    colorPipeline = std::make_shared<Pipeline>("assets/shaders/colorShader.vert", "assets/shaders/colorShader.frag",
                                               uidFactory->generate(), sceneSetup);
    particlePipeline = std::make_shared<Pipeline>(
        "assets/shaders/particle.vert", "assets/shaders/particle.frag", uidFactory->generate(),
        [this](const Pipeline* pipeline) {
            setSceneUniforms(pipeline);
            glDisable(GL_DEPTH_TEST);
            glDisable(GL_CULL_FACE);
            const glm::mat4& view = camera.viewMatrix;
            pipeline->setUniform("cameraRight", glm::vec3{view[0][0], view[1][0], view[2][0]});
            pipeline->setUniform("cameraUp", glm::vec3{view[0][1], view[1][1], view[2][1]});
        });
}

void RenderState::createModels()
{
    const std::shared_ptr<Material> red = materials.at("redMat");
    models[modelNames::cube] =
        std::make_shared<Model>(createCubeGeometry(3.0f, 3.0f, 3.0f), woodTexture, modelNames::cube);
    models[modelNames::sphere] = std::make_shared<Model>(createSphereGeometry(1.0f), red, modelNames::sphere);
    models[modelNames::cylinderX] = std::make_shared<Model>(
        createCylinderXGeometry(debugCylinderLength, debugCylinderRadius), red, modelNames::cylinderX);
    models[modelNames::cylinderY] = std::make_shared<Model>(
        createCylinderGeometry(debugCylinderLength, debugCylinderRadius), red, modelNames::cylinderY);
    models[modelNames::cylinderZ] = std::make_shared<Model>(
        createCylinderZGeometry(debugCylinderLength, debugCylinderRadius), red, modelNames::cylinderZ);

    directionalLight.color = glm::vec3{0.8f};
    directionalLight.direction = glm::normalize(glm::vec3{0.0f, -1.0f, -1.0f});

    const ModelLibrary library{models, materials, texPipeline, fallbackMaterial};
    models[modelNames::pelorin] = loadModel(library, "assets/models/pelorin_v2.obj", 1.0f, nullptr);
    models[modelNames::greyRing] = loadModel(library, "assets/models/ring.obj", 1.0f, materials.at("greyMat"));
    models[modelNames::greenRing] = loadModel(library, "assets/models/ring.obj", 1.0f, materials.at("greenMat"));
    materials["skydome"] = makeSkydomeTexture(texPipeline);
    models[modelNames::skydome] = loadModel(library, "assets/models/skydome.obj", 5.0f, materials.at("skydome"));
}

void RenderState::setSceneUniforms(const Pipeline* pipeline) const
{
    pipeline->setUniform("viewProjMatrix", camera.projectionMatrix * camera.viewMatrix);
    pipeline->setUniform("camera_world", camera.transform.position);
    pipeline->setUniform("directionalLight.color", directionalLight.color);
    pipeline->setUniform("directionalLight.direction", directionalLight.direction);
}

void RenderState::onNotify(std::shared_ptr<MessageBase> message)
{
    switch (message->type) {
    case MessageType::PlayerInput:
        if (debugCamera)
            camera.applyDebugInput(payloadOf<MessageType::PlayerInput>(message));
        break;
    case MessageType::ActorUpdate: onActorUpdate(payloadOf<MessageType::ActorUpdate>(message)); break;
    case MessageType::CameraTransform:
        followed = payloadOf<MessageType::CameraTransform>(message);
        camera.followTransform(*followed);
        break;
    case MessageType::ModelChange: {
        const ModelChangeData& change = payloadOf<MessageType::ModelChange>(message);
        if (knowsModel(change.modelName))
            removeModelInstance(UID{change.actorId}, change.modelName);
        break;
    }
    case MessageType::ToggleDebugCamera:
        debugCamera = !debugCamera;
        if (debugCamera)
            camera.beginFreeFlight();
        // The chase camera starts afresh from wherever the game next puts it.
        followed.reset();
        previousFollowed.reset();
        break;
    case MessageType::ToggleDebugGeometry: debugGeometry = !debugGeometry; break;
    case MessageType::ToggleHelp: showHelp = !showHelp; break;
    case MessageType::CurrentTime: currentTime = payloadOf<MessageType::CurrentTime>(message); break;
    case MessageType::BestTime:
        // Posted by every reset: the flyer has jumped back to the start. The trails start afresh
        // there instead of filling the jump with sparks, and the next tick is drawn where it is.
        bestTime = payloadOf<MessageType::BestTime>(message);
        trailsRestart = true;
        jumped = true;
        break;
    case MessageType::Reset: jumped = true; break;
    case MessageType::PlayerUpdate: onPlayerUpdate(*payloadOf<MessageType::PlayerUpdate>(message)); break;
    default: break;
    }
}

void RenderState::onActorUpdate(const Actor& actor)
{
    if (!knowsModel(actor.modelName))
        return;
    const bool showsDebug = actor.showDebug && actor.collisionObject && knowsModel(actor.debugModelName);
    addModelInstance(actor.modelName, actor.id);
    if (showsDebug)
        addModelInstance(actor.debugModelName, actor.id);
    setModelInstanceMatrix(actor.modelName, modelMatrix(actor.transform), actor.id);
    if (showsDebug)
        setModelInstanceMatrix(actor.debugModelName, modelMatrix(debugPlacement(actor)), actor.id);
}

void RenderState::onPlayerUpdate(const Player& player)
{
    const Player::Orientation orientation = Player::computeOrientation(player.angles);
    const glm::vec3 base = player.transform.position - emitterBehind * orientation.direction;
    const glm::vec3 velocity = orientation.direction * player.speed * 0.95f;
    const float lifeFactor = particleLifeFactor(glm::length(velocity));
    const auto place = trailsRestart ? &ParticleEmitter::resetSource : &ParticleEmitter::setSource;
    (*particleEmitters[0].*place)(base + emitterSide * orientation.pitchAxis, velocity, lifeFactor);
    (*particleEmitters[1].*place)(base - emitterSide * orientation.pitchAxis, velocity, lifeFactor);
    trailsRestart = false;
}

bool RenderState::knowsModel(const std::string& name) const
{
    if (models.count(name) != 0)
        return true;
    std::cout << "RenderState: no model named '" << name << "'; the message is ignored." << std::endl;
    return false;
}

Model* RenderState::findModel(const std::string& name)
{
    const auto found = models.find(name);
    return found != models.end() ? found->second.get() : nullptr;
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

void RenderState::startTick()
{
    for (const auto& [name, model] : models) {
        if (jumped)
            model->forgetPrevious();
        else
            model->keepAsPrevious();
    }
    previousFollowed = jumped ? std::nullopt : followed;
    jumped = false;
}

void RenderState::render(float blend)
{
    // The chase camera is drawn between its last two ticks, then put back on the newest so that
    // the free camera, when switched on, starts from there.
    const bool blendCamera = !debugCamera && blend < 1.0f && followed && previousFollowed;
    if (blendCamera)
        camera.followTransform(interpolate(*previousFollowed, *followed, blend));
    drawScene(blend);
    drawHud();
    if (blendCamera)
        camera.followTransform(*followed);
}

void RenderState::setRenderScale(float newScale)
{
    scale = std::clamp(newScale, 0.25f, 1.0f);
}

glm::ivec2 RenderState::sceneRegion() const
{
    if (scale >= 1.0f)
        return windowSize;
    const glm::ivec2 region{glm::round(glm::vec2{windowSize} * scale)};
    return glm::max(region, glm::ivec2{1});
}

// World and particles into the scene region of the HDR target, then the bloom stretches it over
// the window; leaves the window bound with its whole area as the viewport.
void RenderState::drawScene(float blend)
{
    // Only the region is cleared: the bloom clears the window, and the rest of the target is
    // never read. A full-size clear costs as much as a pass at the lowest scales.
    const glm::ivec2 region = sceneRegion();
    sceneTarget->bind();
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glEnable(GL_SCISSOR_TEST);
    glScissor(0, 0, region.x, region.y);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glDisable(GL_SCISSOR_TEST);
    glViewport(0, 0, region.x, region.y);
    drawWorld(blend);
    // Without debug geometry the trails glow through the bloom; with it they are drawn on top
    // of the finished picture, so the collision volumes stay easy to read.
    if (!debugGeometry)
        drawParticles();
    bloom->render(region);
    if (debugGeometry)
        drawParticles();
}

void RenderState::drawWorld(float blend) const
{
    UID last = noPipeline;
    for (const auto& [name, model] : models)
        last = model->draw(last, blend);
}

void RenderState::drawParticles() const
{
    for (const auto& emitter : particleEmitters)
        emitter->draw(*particlePipeline);
}

void RenderState::drawHud() const
{
    const float pixelSize = static_cast<float>(font->pixelSize());
    const float scale = (windowHeight / pixelSize) * 0.02f;
    const float lineHeight = pixelSize * scale;
    font->renderText(*fontPipeline, "Best(s): " + fixed3(bestTime) + " Current(s): " + fixed3(currentTime), 0.0f, 0.0f,
                     scale);
    font->renderText(*fontPipeline, "F3: toggle Help / Spawned particles: " + std::to_string(particleCount), 0.0f,
                     windowHeight - lineHeight, scale);
    if (!showHelp)
        return;
    float k = 2.0f;
    for (const char* line : helpLines)
        font->renderText(*fontPipeline, line, 0.0f, windowHeight - k++ * lineHeight, scale);
}
