/*
 * Builds two shader pipelines whose setup callbacks load the camera and light into uniforms. The
 * callbacks capture the rig's address and read its members when they run, so a changed camera or
 * light reaches a pipeline only at its next callback. pixelOf projects through the same matrices,
 * which ties a world point to the pixel it is drawn at.
 */
#include "SceneRig.h"

#include "render/AssetPaths.h"

#include <glm/geometric.hpp>

SceneRig::SceneRig(std::ostream& log)
    : lightDirection{glm::normalize(glm::vec3{0, -1, -1})}, texPipeline{assetPaths::texShaderVert,
                                                                        assetPaths::texShaderFrag, log,
                                                                        [this](const Pipeline* p) {
                                                                            ++texUses;
                                                                            setSceneUniforms(p);
                                                                        }},
      colorPipeline{assetPaths::colorShaderVert, assetPaths::colorShaderFrag, log, [this](const Pipeline* p) {
                        ++colorUses;
                        setSceneUniforms(p);
                    }}
{
}

void SceneRig::setSceneUniforms(const Pipeline* pipeline) const
{
    pipeline->setUniform("viewProjMatrix", camera.projection() * camera.view());
    pipeline->setUniform("camera_world", camera.focus().position);
    pipeline->setUniform("directionalLight.color", lightColor);
    pipeline->setUniform("directionalLight.direction", lightDirection);
}

glm::ivec2 SceneRig::pixelOf(glm::vec3 world) const
{
    const glm::vec4 clip = camera.projection() * camera.view() * glm::vec4{world, 1.0f};
    const glm::vec2 ndc = glm::vec2{clip} / clip.w;
    // Maps -1..1 to 0..128, so the centre of the view gives 64 and the far edge gives 128, one
    // past the last pixel.
    return glm::ivec2{(ndc + 1.0f) * 0.5f * static_cast<float>(size)};
}

Transform lookingAt(glm::vec3 eye, glm::vec3 target)
{
    const glm::vec3 forward = glm::normalize(target - eye);
    // A target straight above or below the eye makes this cross product zero, and normalizing it
    // yields no usable axis.
    const glm::vec3 right = glm::normalize(glm::cross(forward, glm::vec3{0, 1, 0}));
    const glm::vec3 up = glm::cross(right, forward);
    Transform transform;
    // local +z is forward and local -x is right, as the camera reads a followed rotation
    transform.rotation =
        glm::mat4{glm::vec4{-right, 0}, glm::vec4{up, 0}, glm::vec4{forward, 0}, glm::vec4{0, 0, 0, 1}};
    // The followed point lies one unit ahead of the eye.
    transform.position = eye + forward;
    return transform;
}
