/*
 * Gathers the live particles of several emitters into one array, uploads it and draws a quad
 * instance for each. The constructor records the attribute layout in the vertex array once, and
 * each draw refills only the per-instance buffer.
 */
#include "render/resources/SparkBatch.h"

#include "render/Pipeline.h"
#include "render/resources/ParticleEmitter.h"

#include <cstddef>

namespace {

// Two triangles of the sprite: corner x, y and texture u, v.
constexpr float spriteQuad[6 * 4] = {
    -0.5f, 0.5f,  0.0f, 1.0f, //
    0.5f,  -0.5f, 1.0f, 0.0f, //
    -0.5f, -0.5f, 0.0f, 0.0f, //
    -0.5f, 0.5f,  0.0f, 1.0f, //
    0.5f,  0.5f,  1.0f, 1.0f, //
    0.5f,  -0.5f, 1.0f, 0.0f, //
};

} // namespace

// Attribute 0 is the sprite's corner; 1 and 2 are the spark's centre and colour, one per instance.
SparkBatch::SparkBatch()
    : vertexArray{GlVertexArray::create()}, quadBuffer{GlBuffer::create()}, sparkBuffer{GlBuffer::create()}
{
    glBindVertexArray(vertexArray.get());
    glBindBuffer(GL_ARRAY_BUFFER, quadBuffer.get());
    glBufferData(GL_ARRAY_BUFFER, sizeof(spriteQuad), spriteQuad, GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 4, GL_FLOAT, GL_FALSE, 4 * sizeof(float), nullptr);
    // glVertexAttribPointer records the buffer bound at the time of the call, so this bind must
    // come after the quad's pointer and before the two spark pointers.
    glBindBuffer(GL_ARRAY_BUFFER, sparkBuffer.get());
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(Spark),
                          reinterpret_cast<const void*>(offsetof(Spark, centre)));
    glVertexAttribDivisor(1, 1);
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(Spark),
                          reinterpret_cast<const void*>(offsetof(Spark, color)));
    glVertexAttribDivisor(2, 1);
    glBindVertexArray(0);
}

void SparkBatch::draw(const Pipeline& pipeline, const std::vector<const ParticleEmitter*>& emitters) const
{
    // Clearing keeps the vector's capacity, so later draws allocate only when there are more
    // sparks than before.
    sparks.clear();
    for (const ParticleEmitter* emitter : emitters)
        for (const Particle& particle : emitter->particles())
            if (particle.life > 0.0f)
                sparks.push_back(Spark{particle.position, particle.color});
    pipeline.use();
    glEnable(GL_BLEND);
    // Each spark adds its colour times its alpha to what is there; the sum does not depend on
    // order, so the sparks need no sorting.
    glBlendFunc(GL_SRC_ALPHA, GL_ONE);
    if (!sparks.empty()) {
        glBindBuffer(GL_ARRAY_BUFFER, sparkBuffer.get());
        // Replaces the storage under the same buffer name, so the attribute pointers set in the
        // constructor stay valid.
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(sparks.size() * sizeof(Spark)), sparks.data(),
                     GL_STREAM_DRAW);
        glBindVertexArray(vertexArray.get());
        glDrawArraysInstanced(GL_TRIANGLES, 0, 6, static_cast<GLsizei>(sparks.size()));
        glBindVertexArray(0);
    }
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
}
