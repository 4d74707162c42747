#pragma once

#include "messaging/IMessageBus.h"
#include "messaging/Transform.h"
#include "messaging/UID.h"
#include "render/Camera.h"
#include "render/DirectionalLight.h"
#include "render/resources/Material.h"
#include "render/resources/Model.h"

#include <GL/glew.h>
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>

#include <memory>
#include <optional>
#include <string>
#include <vector>

class Actor;
class BloomPipeline;
class Font;
class HdrTarget;
class ParticleEmitter;
class Pipeline;
class Player;
class Texture;
class UIDFactory;
struct PlayerInput;

// The renderer: owns every GPU resource and keeps its own mirror of the scene, built only from
// bus messages. render() draws the world into an HDR framebuffer, adds the particle trails, runs
// the bloom into the window and writes the HUD on top. The mirror keeps the last two simulation
// ticks of every instance and of the chase camera, so a frame can be drawn between them.
class RenderState : public IMessageBus {
public:
    // fov in radians, width and height in pixels. Needs a current GL context.
    RenderState(MessageBus* bus, UIDFactory* uidFactory, float fov, float width, float height, float near, float far,
                float brightness);
    ~RenderState() override;

    void onNotify(std::shared_ptr<MessageBase> message) override;

    // Called before each simulation tick's delivery: what the mirror shows now becomes the
    // previous tick. After a reset (a Reset or BestTime message, which every reset posts) the
    // previous tick is forgotten instead, so the jump is never drawn half-way.
    void startTick();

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

    // Per-frame scene uniforms on the pipeline that is current.
    void setSceneUniforms(const Pipeline* pipeline) const;

    // Instances of registered models; a name that is not registered changes nothing.
    void addModelInstance(const std::string& name, UID uid);
    void setModelInstanceMatrix(const std::string& name, const glm::mat4& matrix, UID uid);
    void removeModelInstance(UID uid, const std::string& name);

    std::shared_ptr<Pipeline> texPipeline;
    std::shared_ptr<Pipeline> colorPipeline;
    std::shared_ptr<Pipeline> fontPipeline;
    std::shared_ptr<BloomPipeline> bloom;
    std::shared_ptr<Texture> woodTexture;
    std::shared_ptr<Pipeline> particlePipeline;
    std::unique_ptr<HdrTarget> sceneTarget; // the world is drawn here, then bloomed into the window
    float currentTime = 0.0f;               // seconds
    float bestTime = 0.0f;                  // seconds; 0 while there is none
    float windowHeight;                     // pixels
    Camera camera;
    DirectionalLight directionalLight;
    std::shared_ptr<Font> font;
    ModelRegistry models;
    MaterialRegistry materials;
    std::vector<std::shared_ptr<ParticleEmitter>> particleEmitters;
    bool debugCamera = false;
    bool showHelp = false;
    bool debugGeometry = false;
    bool trailsRestart = true; // the next player update places the trail sources without a path
    int particleCount = 0;     // spawned this frame over both emitters; the frame loop fills it
    glm::vec3 textColor{1.0f};
    UIDFactory* uidFactory; // not owned

private:
    void createPipelines();
    void createModels();
    Model* findModel(const std::string& name);
    // Reports a message that names a model the renderer does not have.
    bool knowsModel(const std::string& name) const;

    void onActorUpdate(const Actor& actor);
    void onPlayerUpdate(const Player& player);

    void drawScene(float blend);
    void drawWorld(float blend) const;
    void drawParticles() const;
    void drawHud() const;

    std::shared_ptr<Material> fallbackMaterial; // magenta, for models whose texture is missing
    std::optional<Transform> followed;          // the chase camera as of the newest tick
    std::optional<Transform> previousFollowed;  // and as of the tick before
    bool jumped = false;                        // a reset was heard since the last startTick
    glm::ivec2 windowSize;                      // pixels; every target has this size
    float scale = 1.0f;                         // see setRenderScale
};
