#pragma once

#include "messaging/UID.h"
#include "render/GlName.h"
#include "render/Pipeline.h"
#include "render/resources/FullScreenQuad.h"
#include "render/resources/HdrTarget.h"

#include <glm/vec2.hpp>

#include <array>

class PassTimes;

// Turns the HDR scene texture into the final picture in the window's framebuffer: extracts the
// parts brighter than white, blurs them in ten alternating horizontal and vertical passes between
// two targets, then adds them to the scene and tone maps with the exposure. All targets have the
// window's size, fixed at construction. The scene may fill only part of them (a lower render
// scale): the region from (0, 0), GL's bottom-left corner; the passes then work in that region of
// their targets only, and the composition stretches it over the whole window.
class BloomPipeline {
public:
    // sceneColorTexture stays owned by the caller. Needs a current GL context.
    BloomPipeline(UID blurUid, UID compositionUid, int windowWidth, int windowHeight, unsigned sceneColorTexture,
                  float exposure);

    // Leaves framebuffer 0 bound with the composed picture, the viewport on the whole window,
    // depth test and culling off, blending as it found it.
    void render() { render(glm::ivec2{width, height}); }
    // The same for a scene drawn into `region` pixels from (0, 0) of the scene texture, at most
    // the window's size: no pass reads outside the region, and the composition upscales it to the
    // window with bilinear filtering (at the full size it reads texel for texel, as render()).
    void render(glm::ivec2 region);

    // Times the extraction, the blur and the composition into `times` (null: no more).
    void timePasses(PassTimes* times) { passTimes = times; }

    GLuint extractTexture() const { return extract.colorTexture(); }
    // [0] holds the last (vertical) blur pass, [1] the one before.
    std::array<GLuint, 2> pingpongTextures() const { return {pingpong[0].colorTexture(), pingpong[1].colorTexture()}; }
    float exposure() const { return exposure_; }

private:
    void pointSampling(bool on) const;
    void extractAndBlur(glm::ivec2 region, glm::vec2 extent);
    void compose(glm::ivec2 region, glm::vec2 extent);

    Pipeline blurPipeline;
    Pipeline compositionPipeline;
    FullScreenQuad quad;
    int width; // of the window and of every target, pixels
    int height;
    HdrTarget extract;
    std::array<HdrTarget, 2> pingpong;
    GLuint sceneTexture; // not owned
    float exposure_;
    // Read with point sampling: every pass reads texel centres, where linear filtering gives the
    // same values at several times the cost on a software rasteriser.
    GlSampler nearestSampler;
    PassTimes* passTimes = nullptr;
};
