#pragma once

#include "render/Pipeline.h"
#include "scene/Camera.h"
#include "support/NullLog.h"

#include <glm/vec2.hpp>

// The two mesh pipelines as the game builds them, with a setup callback that sets the scene
// uniforms from this rig's camera and light and counts how often each pipeline was made current.
class SceneRig {
public:
    static constexpr int size = 128; // square framebuffer and viewport, pixels

    // What building the pipelines says goes to `log`.
    explicit SceneRig(std::ostream& log = nullLog());
    SceneRig(const SceneRig&) = delete;
    SceneRig& operator=(const SceneRig&) = delete;

    // The pixel where a world point lands.
    glm::ivec2 pixelOf(glm::vec3 world) const;

    Camera camera{1.0f, size, size, 0.1f, 100.0f};
    glm::vec3 lightColor{0.8f};
    glm::vec3 lightDirection; // travels down and towards -z, as in the game
    int texUses = 0;
    int colorUses = 0;
    Pipeline texPipeline;
    Pipeline colorPipeline;

private:
    void setSceneUniforms(const Pipeline* pipeline) const;
};

// A transform for Camera::followTransform that puts the eye at `eye`, looking at `target`.
Transform lookingAt(glm::vec3 eye, glm::vec3 target);
