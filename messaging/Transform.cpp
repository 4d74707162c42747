#include "messaging/Transform.h"

#include <glm/gtc/matrix_transform.hpp>

glm::mat4 modelMatrix(const Transform& transform)
{
    const glm::mat4 translation = glm::translate(glm::mat4{1.0f}, transform.position);
    return translation * transform.rotation * glm::scale(glm::mat4{1.0f}, transform.scale);
}
