/*
 * Builds the lens matrices once at construction and rebuilds viewMatrix on each followed
 * transform, so the view and focus() always come from the same pose.
 */
#include "scene/Camera.h"

#include "messaging/CameraFocus.h"

#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>

namespace {

glm::vec3 direction(const glm::mat4& rotation, glm::vec3 local)
{
    return glm::vec3{rotation * glm::vec4{local, 0.0f}};
}

} // namespace

Camera::Camera(float fov, float width, float height, float near, float far)
    : projectionMatrix{glm::perspective(fov, width / height, near, far)}, orthoProjection{
                                                                              glm::ortho(0.0f, width, 0.0f, height)}
{
    followTransform(Transform{});
}

Camera::Camera(const ViewSettings& view)
    : Camera{view.fov, static_cast<float>(view.width), static_cast<float>(view.height), view.near, view.far}
{
}

void Camera::followTransform(const Transform& followed)
{
    transform = followed;
    const glm::vec3 forward = direction(transform.rotation, {0.0f, 0.0f, 1.0f});
    // Right is local -x because the camera looks along +z: with no rotation, cross((-1,0,0),
    // (0,0,1)) gives up as (0,1,0). Taking +x would turn the picture upside down.
    const glm::vec3 right = direction(transform.rotation, {-1.0f, 0.0f, 0.0f});
    const glm::vec3 up = glm::cross(right, forward);
    viewMatrix = glm::lookAt(transform.position - eyeBehindFocus * forward, transform.position, up);
}
