#include "render/resources/BloomPipeline.h"

#include "render/resources/HdrTarget.h"

namespace {

constexpr int blurPasses = 10;

// Full-screen triangle strip: clip-space x, y, z and texture u, v.
constexpr float quadVertices[4 * 5] = {
    -1.0f, 1.0f,  0.0f, 0.0f, 1.0f, //
    -1.0f, -1.0f, 0.0f, 0.0f, 0.0f, //
    1.0f,  1.0f,  0.0f, 1.0f, 1.0f, //
    1.0f,  -1.0f, 0.0f, 1.0f, 0.0f, //
};

void postProcessState(const Pipeline*)
{
    glDisable(GL_CULL_FACE);
    glDisable(GL_DEPTH_TEST);
}

GLuint createNearestSampler()
{
    GLuint sampler = 0;
    glGenSamplers(1, &sampler);
    glSamplerParameteri(sampler, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glSamplerParameteri(sampler, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glSamplerParameteri(sampler, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glSamplerParameteri(sampler, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return sampler;
}

} // namespace

BloomPipeline::BloomPipeline(UID blurUid, UID compositionUid, int width, int height, unsigned sceneTexture,
                             float exposure)
    : blurPipeline{"assets/shaders/quad.vert", "assets/shaders/blur.frag", blurUid, postProcessState},
      compositionPipeline{"assets/shaders/quad.vert", "assets/shaders/composition.frag", compositionUid,
                          postProcessState},
      sceneTexture{sceneTexture}, exposure_{exposure}
{
    createQuad();

    glGenFramebuffers(1, &extractFramebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, extractFramebuffer);
    glGenTextures(1, &extractTexture_);
    attachHdrColorTexture(extractTexture_, width, height);
    const GLenum drawBuffer = GL_COLOR_ATTACHMENT0;
    glDrawBuffers(1, &drawBuffer);
    reportIncompleteFramebuffer();
    glBindFramebuffer(GL_FRAMEBUFFER, 0);

    glGenFramebuffers(2, pingpongFramebuffers.data());
    glGenTextures(2, pingpongTextures_.data());
    for (int i = 0; i < 2; ++i) {
        glBindFramebuffer(GL_FRAMEBUFFER, pingpongFramebuffers[i]);
        attachHdrColorTexture(pingpongTextures_[i], width, height);
        reportIncompleteFramebuffer();
    }
    nearestSampler = createNearestSampler();
}

BloomPipeline::~BloomPipeline()
{
    glDeleteSamplers(1, &nearestSampler);
    glDeleteTextures(2, pingpongTextures_.data());
    glDeleteFramebuffers(2, pingpongFramebuffers.data());
    glDeleteTextures(1, &extractTexture_);
    glDeleteFramebuffers(1, &extractFramebuffer);
    glDeleteBuffers(1, &quadBuffer);
    glDeleteVertexArrays(1, &quadVertexArray);
}

void BloomPipeline::createQuad()
{
    glGenVertexArrays(1, &quadVertexArray);
    glGenBuffers(1, &quadBuffer);
    glBindVertexArray(quadVertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, quadBuffer);
    glBufferData(GL_ARRAY_BUFFER, sizeof(quadVertices), quadVertices, GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 5 * sizeof(float), nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, 5 * sizeof(float),
                          reinterpret_cast<const void*>(3 * sizeof(float)));
}

void BloomPipeline::drawQuad() const
{
    glBindVertexArray(quadVertexArray);
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    glBindVertexArray(0);
}

// Overrides the targets' linear filtering on the two units the passes read; off again afterwards so
// that other draws sample with their textures' own parameters.
void BloomPipeline::pointSampling(bool on) const
{
    glBindSampler(0, on ? nearestSampler : 0);
    glBindSampler(1, on ? nearestSampler : 0);
}

void BloomPipeline::render()
{
    // Every pass writes alpha 1, so blending would give the same picture at the price of reading
    // each target back; off while the passes run, then as the caller had it.
    const GLboolean blending = glIsEnabled(GL_BLEND);
    glDisable(GL_BLEND);

    glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
    glBindFramebuffer(GL_FRAMEBUFFER, extractFramebuffer);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    blurPipeline.use();
    pointSampling(true);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, sceneTexture);
    blurPipeline.setUniform("extract", 1);
    drawQuad();
    blurPipeline.setUniform("extract", 0);

    bool horizontal = true;
    bool first = true;
    for (int pass = 0; pass < blurPasses; ++pass) {
        glBindFramebuffer(GL_FRAMEBUFFER, pingpongFramebuffers[horizontal ? 1 : 0]);
        blurPipeline.setUniform("horizontal", horizontal);
        glBindTexture(GL_TEXTURE_2D, first ? extractTexture_ : pingpongTextures_[horizontal ? 0 : 1]);
        drawQuad();
        horizontal = !horizontal;
        first = false;
    }

    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    compositionPipeline.use();
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, sceneTexture);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, pingpongTextures_[0]);
    compositionPipeline.setUniform("exposure", exposure_);
    drawQuad();
    pointSampling(false);
    if (blending)
        glEnable(GL_BLEND);
}
