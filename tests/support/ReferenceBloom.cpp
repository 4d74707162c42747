#include "support/ReferenceBloom.h"

#include "support/NullLog.h"

namespace {

constexpr int blurPasses = 10;

void postProcessState(const Pipeline*)
{
    glDisable(GL_CULL_FACE);
    glDisable(GL_DEPTH_TEST);
}

GlSampler createNearestSampler()
{
    GlSampler sampler = GlSampler::create();
    glSamplerParameteri(sampler.get(), GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glSamplerParameteri(sampler.get(), GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glSamplerParameteri(sampler.get(), GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glSamplerParameteri(sampler.get(), GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return sampler;
}

} // namespace

ReferenceBloom::ReferenceBloom(int windowWidth, int windowHeight, unsigned sceneColorTexture, float exposureSetting)
    : blurPipeline{"assets/shaders/quad.vert", "tests/support/shaders/referenceBlur.frag", nullLog(), postProcessState},
      compositionPipeline{"assets/shaders/quad.vert", "tests/support/shaders/referenceComposition.frag", nullLog(),
                          postProcessState},
      width{windowWidth}, height{windowHeight}, extract{windowWidth, windowHeight, RenderTarget::Depth::None,
                                                        RenderTarget::Color::Hdr, nullLog()},
      pingpong{RenderTarget{windowWidth, windowHeight, RenderTarget::Depth::None, RenderTarget::Color::Hdr, nullLog()},
               RenderTarget{windowWidth, windowHeight, RenderTarget::Depth::None, RenderTarget::Color::Hdr, nullLog()}},
      sceneTexture{sceneColorTexture}, exposure{exposureSetting}, nearestSampler{createNearestSampler()}
{
}

// Overrides the targets' linear filtering on the two units the passes read; off again afterwards so
// that other draws sample with their textures' own parameters.
void ReferenceBloom::pointSampling(bool on) const
{
    glBindSampler(0, on ? nearestSampler.get() : 0);
    glBindSampler(1, on ? nearestSampler.get() : 0);
}

void ReferenceBloom::render(glm::ivec2 region)
{
    // Every pass writes alpha 1, so blending would give the same picture at the price of reading
    // each target back; off while the passes run, then as the caller had it.
    const GLboolean blending = glIsEnabled(GL_BLEND);
    glDisable(GL_BLEND);
    const glm::vec2 extent = glm::vec2{region} / glm::vec2{width, height};
    extractAndBlur(region, extent);
    compose(region, extent);
    if (blending)
        glEnable(GL_BLEND);
}

// Draws into `region` of the targets only; the blur clamps its taps to `extent` (the region in
// texture coordinates), so the stale rest of the targets never reaches the picture.
void ReferenceBloom::extractAndBlur(glm::ivec2 region, glm::vec2 extent)
{
    // No clear: the extract pass writes every pixel of the region.
    extract.bind();
    glViewport(0, 0, region.x, region.y);

    blurPipeline.use();
    pointSampling(true);
    blurPipeline.setUniform("region", extent);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, sceneTexture);
    blurPipeline.setUniform("extract", 1);
    quad.draw();
    blurPipeline.setUniform("extract", 0);

    bool horizontal = true;
    bool first = true;
    for (int pass = 0; pass < blurPasses; ++pass) {
        pingpong[horizontal ? 1 : 0].bind();
        blurPipeline.setUniform("horizontal", horizontal);
        const RenderTarget& source = first ? extract : pingpong[horizontal ? 0 : 1];
        glBindTexture(GL_TEXTURE_2D, source.colorTexture());
        quad.draw();
        horizontal = !horizontal;
        first = false;
    }
}

// At the full size every window pixel reads its own texel, point sampled as the other passes; a
// smaller region is stretched with the textures' own linear filtering.
void ReferenceBloom::compose(glm::ivec2 region, glm::vec2 extent)
{
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, width, height);
    glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    compositionPipeline.use();
    pointSampling(region == glm::ivec2{width, height});
    compositionPipeline.setUniform("region", extent);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, sceneTexture);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, pingpong[0].colorTexture());
    compositionPipeline.setUniform("exposure", exposure);
    quad.draw();
    pointSampling(false);
}
