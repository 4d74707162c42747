#include "render/GuideArrow.h"

#include "render/AssetPaths.h"
#include "render/GuidePlacement.h"
#include "render/resources/Material.h"
#include "render/resources/Mesh.h"

#include <GL/glew.h>
#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>

namespace {

// The target ring's green as the window shows it; the ring's own material is brighter still, to
// bloom, and ends at the same full green on the screen.
constexpr glm::vec3 arrowColor{0.0f, 1.0f, 0.0f};

// A notched arrowhead one unit long, tip at the origin pointing along +x, counter-clockwise.
MeshData arrowGeometry()
{
    MeshData arrow;
    arrow.positions = {{0.0f, 0.0f, 0.0f}, {-1.0f, 0.6f, 0.0f}, {-0.7f, 0.0f, 0.0f}, {-1.0f, -0.6f, 0.0f}};
    arrow.indices = {0, 1, 2, 0, 2, 3};
    arrow.normals.assign(arrow.positions.size(), glm::vec3{0.0f, 0.0f, 1.0f});
    return arrow;
}

} // namespace

GuideArrow::GuideArrow(float width, float height, const glm::mat4& pixelProjection, std::ostream& log)
    : ortho{pixelProjection}, windowSize{width, height}, pipeline{assetPaths::guideVert, assetPaths::guideFrag, log,
                                                                  [this](const Pipeline* current) {
                                                                      glDisable(
                                                                          GL_DEPTH_TEST); // over the finished picture
                                                                      glDisable(GL_CULL_FACE);
                                                                      current->setUniform("ortho", ortho);
                                                                  }},
      material{std::make_shared<Material>(&pipeline, arrowColor, glm::vec3{1.0f, 0.0f, 0.0f}, 1.0f)},
      mesh{std::make_unique<Mesh>(arrowGeometry(), material)}
{
}

GuideArrow::~GuideArrow() = default;

float GuideArrow::length() const
{
    return std::max(0.05f * windowSize.y, minLength);
}

void GuideArrow::draw(const std::optional<glm::vec3>& target, const glm::mat4& view, const glm::mat4& projection) const
{
    if (!target)
        return;
    const GuidePlacement placement = guidePlacementOf(*target, view, projection, windowSize, length());
    if (placement.inView)
        return;
    glm::mat4 model = glm::translate(glm::mat4{1.0f}, glm::vec3{placement.point, 0.0f});
    model = glm::rotate(model, placement.angle, glm::vec3{0.0f, 0.0f, 1.0f});
    model = glm::scale(model, glm::vec3{length()});
    mesh->draw(model, nullptr);
}
