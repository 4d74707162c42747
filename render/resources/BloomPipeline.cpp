#include "render/resources/BloomPipeline.h"

#include "render/AssetPaths.h"
#include "render/PassTimes.h"

namespace {

void postProcessState(const Pipeline*)
{
    glDisable(GL_CULL_FACE);
    glDisable(GL_DEPTH_TEST);
}

// The glow's pixels for `pixels` of the scene: half, rounded up.
glm::ivec2 halfOf(glm::ivec2 pixels)
{
    return (pixels + 1) / 2;
}

RenderTarget glowTarget(int windowWidth, int windowHeight, std::ostream& log)
{
    const glm::ivec2 size = halfOf({windowWidth, windowHeight});
    return RenderTarget{size.x, size.y, RenderTarget::Depth::None, RenderTarget::Color::Hdr, log};
}

void bindTexture(GLenum unit, GLuint texture)
{
    glActiveTexture(unit);
    glBindTexture(GL_TEXTURE_2D, texture);
}

} // namespace

BloomPipeline::BloomPipeline(int windowWidth, int windowHeight, unsigned sceneColorTexture, float exposure,
                             std::ostream& log)
    : extractPipeline{assetPaths::quadVert, assetPaths::extractFrag, log, postProcessState},
      blurPipeline{assetPaths::quadVert, assetPaths::blurFrag, log, postProcessState},
      compositionPipeline{assetPaths::quadVert, assetPaths::compositionFrag, log, postProcessState},
      sharpenPipeline{assetPaths::quadVert, assetPaths::sharpenFrag, log, postProcessState},
      stretchPipeline{assetPaths::stretchVert, assetPaths::stretchFrag, log, postProcessState}, width{windowWidth},
      height{windowHeight}, extract{glowTarget(windowWidth, windowHeight, log)}, across{glowTarget(windowWidth,
                                                                                                   windowHeight, log)},
      glow{glowTarget(windowWidth, windowHeight, log)}, picture{windowWidth, windowHeight, RenderTarget::Depth::None,
                                                                RenderTarget::Color::Display, log},
      sharpened{windowWidth, windowHeight, RenderTarget::Depth::None, RenderTarget::Color::Display, log},
      sceneTexture{sceneColorTexture}, exposure_{exposure}
{
}

void BloomPipeline::render(glm::ivec2 region)
{
    // Every pass writes alpha 1, so blending would give the same picture at the price of reading
    // each target back; off while the passes run, then as the caller had it.
    const GLboolean blending = glIsEnabled(GL_BLEND);
    glDisable(GL_BLEND);
    const glm::ivec2 glowRegion = halfOf(region);
    extractBright(region, glowRegion);
    blur(glowRegion);
    compose(region, glowRegion);
    if (!fillsWindow(region)) {
        sharpen(region);
        stretch(region);
    }
    if (blending)
        glEnable(GL_BLEND);
}

// Every pass draws into the region of its target only and reads its input's region only, so the
// stale rest of the targets never reaches the picture. No clears, the window's included: each
// pass writes every pixel of its region, and what is drawn over the picture needs no depth.
void BloomPipeline::extractBright(glm::ivec2 region, glm::ivec2 glowRegion)
{
    const PassTimes::Span span{passTimes, "bloom extract"};
    extract.bind();
    glViewport(0, 0, glowRegion.x, glowRegion.y);
    extractPipeline.use();
    extractPipeline.setUniform("region", region);
    bindTexture(GL_TEXTURE0, sceneTexture);
    quad.draw();
}

void BloomPipeline::blur(glm::ivec2 glowRegion)
{
    const PassTimes::Span span{passTimes, "bloom blur"};
    blurPipeline.use();
    blurPipeline.setUniform("region", glowRegion);
    across.bind();
    blurPipeline.setUniform("horizontal", true);
    glBindTexture(GL_TEXTURE_2D, extract.colorTexture());
    quad.draw();
    glow.bind();
    blurPipeline.setUniform("horizontal", false);
    glBindTexture(GL_TEXTURE_2D, across.colorTexture());
    quad.draw();
}

// At the full size straight into the window; below it into the picture, at the region's size.
void BloomPipeline::compose(glm::ivec2 region, glm::ivec2 glowRegion)
{
    const PassTimes::Span span{passTimes, "compose"};
    if (fillsWindow(region))
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
    else
        picture.bind();
    glViewport(0, 0, region.x, region.y);
    compositionPipeline.use();
    compositionPipeline.setUniform("glowRegion", glm::vec2{glowRegion});
    compositionPipeline.setUniform("exposure", exposure_);
    bindTexture(GL_TEXTURE0, sceneTexture);
    bindTexture(GL_TEXTURE1, glow.colorTexture());
    quad.draw();
}

void BloomPipeline::sharpen(glm::ivec2 region)
{
    const PassTimes::Span span{passTimes, "sharpen"};
    sharpenPipeline.use();
    sharpened.bind();
    sharpenPipeline.setUniform("region", region);
    bindTexture(GL_TEXTURE0, picture.colorTexture());
    quad.draw();
}

void BloomPipeline::stretch(glm::ivec2 region)
{
    const PassTimes::Span span{passTimes, "stretch"};
    stretchPipeline.use();
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, width, height);
    const glm::vec2 size{width, height};
    stretchPipeline.setUniform("extent", glm::vec2{region} / size);
    stretchPipeline.setUniform("firstTexel", 0.5f / size);
    stretchPipeline.setUniform("lastTexel", (glm::vec2{region} - 0.5f) / size);
    bindTexture(GL_TEXTURE0, sharpened.colorTexture());
    quad.draw();
}
