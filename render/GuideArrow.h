#pragma once

#include "render/Pipeline.h"

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <iosfwd>
#include <memory>
#include <optional>

class Material;
class Mesh;

// The arrow at the window's edge that points toward the target ring while the ring is out of
// view, in the ring's green, drawn over the finished picture at the window's full resolution
// (GuidePlacement says where). Nothing is drawn while the ring is in view or before a target is
// known. Owns its pipeline, material and mesh.
class GuideArrow {
public:
    // width and height in pixels; pixelProjection maps pixels (origin bottom-left) to clip space.
    // A shader that fails to load is said on `log`. Needs a current GL context.
    GuideArrow(float width, float height, const glm::mat4& pixelProjection, std::ostream& log);
    ~GuideArrow();

    GuideArrow(const GuideArrow&) = delete;
    GuideArrow& operator=(const GuideArrow&) = delete;

    // Draws the arrow toward the target ring's centre (world space; none: no arrow) for the
    // camera's view and projection, when the ring is out of view.
    void draw(const std::optional<glm::vec3>& target, const glm::mat4& view, const glm::mat4& projection) const;

    // Tip to tail, pixels: 5 % of the window's height, at least minLength. The tip stays one
    // length inside the window's edge, clear of the HUD's lines.
    float length() const;
    static constexpr float minLength = 10.0f;

private:
    glm::mat4 ortho;
    glm::vec2 windowSize; // pixels
    Pipeline pipeline;
    std::shared_ptr<Material> material;
    std::unique_ptr<Mesh> mesh;
};
