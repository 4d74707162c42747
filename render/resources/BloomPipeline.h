#pragma once

#include "render/Pipeline.h"
#include "render/resources/FullScreenQuad.h"
#include "render/resources/RenderTarget.h"

#include <glm/vec2.hpp>

class PassTimes;

// Turns the HDR scene texture into the final picture in the window's framebuffer. The glow is
// worked at half resolution: the parts of the scene brighter than white go into a half-size
// target, a horizontal and a vertical Gaussian pass blur them there, and the composition adds
// them back, filtered, to the scene and tone maps with the exposure. That spreads the glow as far
// as ten blur passes at full resolution would, for a fraction of the cost.
//
// The targets have the window's size, the glow's half of it (rounded up), fixed at construction.
// The scene may fill only part of its texture (a lower render scale): the region from (0, 0),
// GL's bottom-left corner. The passes then work in that region only; the composition writes the
// finished picture at the region's resolution into a picture target, a light unsharp mask
// sharpens it there, and a bilinear stretch lays it over the window: as close to the full picture
// as a Catmull-Rom stretch, at a fraction of its cost without a GPU.
//
// Each pass has a program of its own: the software rasteriser runs both sides of a branch, so a
// program that chose its pass by a uniform would pay for all of them.
class BloomPipeline {
public:
    // sceneColorTexture stays owned by the caller. A pass's program or target that fails is said
    // on `log`. Needs a current GL context.
    BloomPipeline(int windowWidth, int windowHeight, unsigned sceneColorTexture, float exposure, std::ostream& log);

    // Leaves framebuffer 0 bound with the composed picture, the viewport on the whole window,
    // depth test and culling off, blending as it found it.
    void render() { render(glm::ivec2{width, height}); }
    // The same for a scene drawn into `region` pixels from (0, 0) of the scene texture, at most
    // the window's size: no pass reads outside the region. At the full size the composition
    // reads the scene texel for texel, straight into the window.
    void render(glm::ivec2 region);

    // Times the passes into `times` (null: no more).
    void timePasses(PassTimes* times) { passTimes = times; }

    // The half-size targets: the extracted bright parts, and the glow after both blur passes.
    GLuint extractTexture() const { return extract.colorTexture(); }
    GLuint glowTexture() const { return glow.colorTexture(); }
    // The finished picture at the region's resolution, before the stretch (below scale 1 only).
    GLuint pictureTexture() const { return picture.colorTexture(); }
    float exposure() const { return exposure_; }

private:
    bool fillsWindow(glm::ivec2 region) const { return region == glm::ivec2{width, height}; }
    void extractBright(glm::ivec2 region, glm::ivec2 glowRegion);
    void blur(glm::ivec2 glowRegion);
    void compose(glm::ivec2 region, glm::ivec2 glowRegion);
    void sharpen(glm::ivec2 region);
    void stretch(glm::ivec2 region);

    Pipeline extractPipeline;
    Pipeline blurPipeline;
    Pipeline compositionPipeline;
    Pipeline sharpenPipeline;
    Pipeline stretchPipeline;
    FullScreenQuad quad;
    int width; // of the window, pixels
    int height;
    RenderTarget extract;
    RenderTarget across; // the glow blurred horizontally
    RenderTarget glow;   // and then vertically
    RenderTarget picture;
    RenderTarget sharpened; // the picture, sharpened for the stretch
    GLuint sceneTexture;    // not owned
    float exposure_;
    PassTimes* passTimes = nullptr;
};
