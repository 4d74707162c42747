#pragma once

#include "render/GlName.h"
#include "render/Pipeline.h"
#include "render/resources/FullScreenQuad.h"
#include "render/resources/RenderTarget.h"

#include <glm/vec2.hpp>

#include <array>

// The bloom as first designed, kept as the reference the game's cheaper bloom is measured
// against: the parts brighter than white extracted, blurred in ten alternating horizontal and
// vertical passes at full resolution between two targets, added to the scene and tone mapped,
// and below scale 1 stretched over the window with bilinear filtering. Its shaders live in
// tests/support/shaders/, read from the repository root.
class ReferenceBloom {
public:
    // sceneColorTexture stays owned by the caller. Needs a current GL context.
    ReferenceBloom(int windowWidth, int windowHeight, unsigned sceneColorTexture, float exposure);

    // The composed picture into framebuffer 0, from the scene drawn into `region` pixels from
    // (0, 0) of the scene texture.
    void render(glm::ivec2 region);
    void render() { render(glm::ivec2{width, height}); }

    GLuint extractTexture() const { return extract.colorTexture(); }
    // [0] holds the last (vertical) blur pass, [1] the one before.
    std::array<GLuint, 2> pingpongTextures() const { return {pingpong[0].colorTexture(), pingpong[1].colorTexture()}; }

private:
    void pointSampling(bool on) const;
    void extractAndBlur(glm::ivec2 region, glm::vec2 extent);
    void compose(glm::ivec2 region, glm::vec2 extent);

    Pipeline blurPipeline;
    Pipeline compositionPipeline;
    FullScreenQuad quad;
    int width;
    int height;
    RenderTarget extract;
    std::array<RenderTarget, 2> pingpong;
    GLuint sceneTexture;
    float exposure;
    GlSampler nearestSampler;
};
