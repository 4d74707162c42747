#pragma once

#include "render/GlName.h"

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <vector>

class ParticleEmitter;
class Pipeline;

// The live sparks of any number of emitters in one instanced draw: a camera-facing sprite per
// spark, its centre and colour given per instance, blended additively.
class SparkBatch {
public:
    SparkBatch(); // needs a current GL context

    // Draws every live particle of the emitters, in their order and each pool's, with the
    // particle pipeline; leaves blending on with the usual alpha blend.
    void draw(const Pipeline& pipeline, const std::vector<const ParticleEmitter*>& emitters) const;

private:
    struct Spark {
        glm::vec3 centre; // world
        glm::vec4 color;  // HDR
    };

    GlVertexArray vertexArray;
    GlBuffer quadBuffer;
    GlBuffer sparkBuffer;
    mutable std::vector<Spark> sparks; // this draw's, kept to spare an allocation a frame
};
