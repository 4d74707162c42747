#include "render/resources/ParticleEmitter.h"
#include "render/AssetPaths.h"
#include "render/Pipeline.h"
#include "render/resources/SparkBatch.h"
#include "support/GlContext.h"
#include "support/GlTest.h"
#include "support/NullLog.h"

#include <glm/geometric.hpp>
#include <glm/mat4x4.hpp>
#include <gtest/gtest.h>

#include <cmath>

namespace {

constexpr float frameMs = 16.0f;
constexpr float frameSeconds = frameMs / 1000.0f;

bool isFinite(glm::vec3 v)
{
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

int liveCount(const ParticleEmitter& emitter)
{
    int live = 0;
    for (const Particle& particle : emitter.particles())
        live += particle.life > 0.0f ? 1 : 0;
    return live;
}

// The fixtures' GL members need the context while they are built.
struct ContextFirst {
    ContextFirst() { requireGlContext(); }
};

class ParticleEmitterTest : public GlTest {
protected:
    ContextFirst context;

    // Puts the source at start, then moves it by move with the given velocity.
    void moveSource(glm::vec3 start, glm::vec3 move, glm::vec3 velocity, float lifeFactor = 1.0f)
    {
        emitter.setSource(start, velocity, lifeFactor);
        emitter.setSource(start + move, velocity, lifeFactor);
    }

    ParticleEmitter emitter;
};

struct SpawnCase {
    const char* name;
    glm::vec3 move;
    glm::vec3 velocity;
    std::uint32_t spawned;
};

void PrintTo(const SpawnCase& c, std::ostream* os)
{
    *os << c.name;
}

class ParticleSpawning : public ParticleEmitterTest, public ::testing::WithParamInterface<SpawnCase> {};

// One spark every 0.09375 units of path, plus one leading the source.
INSTANTIATE_TEST_SUITE_P(Paths, ParticleSpawning,
                         ::testing::Values(SpawnCase{"ThreeTenths", {0.3f, 0.0f, 0.0f}, {0.0f, 0.0f, 1.0f}, 5},
                                           SpawnCase{"OneSpacing", {0.0f, 0.09375f, 0.0f}, {0.0f, 0.0f, 1.0f}, 2},
                                           SpawnCase{"JustOverOneSpacing", {0.0f, 0.0f, -0.1f}, {2.0f, 0.0f, 0.0f}, 3},
                                           SpawnCase{"ZeroVelocity", {0.3f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}, 0},
                                           SpawnCase{"MovingButNotMoved", {0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 1.0f}, 0}),
                         [](const auto& caseInfo) { return std::string{caseInfo.param.name}; });

TEST_P(ParticleSpawning, SpawnsAlongThePathWithTheSourceSpeed)
{
    const SpawnCase& c = GetParam();
    const glm::vec3 start{1.0f, 2.0f, 3.0f};
    moveSource(start, c.move, c.velocity);

    EXPECT_EQ(emitter.update(frameMs), c.spawned);
    EXPECT_EQ(emitter.spawnedCount(), c.spawned);
    ASSERT_EQ(liveCount(emitter), static_cast<int>(c.spawned));

    const float speed = glm::length(c.velocity);
    for (std::uint32_t k = 1; k <= c.spawned; ++k) {
        const Particle& p = emitter.particles()[k - 1];
        // Spawned at the k-th step after the previous source position, then aged one frame.
        const glm::vec3 spawnedAt = p.position + p.velocity * frameSeconds;
        const glm::vec3 expected = start + c.move * (float(k) / float(c.spawned - 1));
        EXPECT_NEAR(glm::length(spawnedAt - expected), 0.0f, 1e-5f) << "particle " << k;
        // Random direction at twice the source speed, carried along with the source.
        EXPECT_NEAR(glm::length(p.velocity - c.velocity), 2.0f * speed, 1e-4f);
        EXPECT_FLOAT_EQ(p.life, 0.5f - frameSeconds);
        EXPECT_EQ(p.color, glm::vec4(2.0f, 246.0f / 255.0f, 0.0f, 2.0f));
    }
    for (const Particle& p : emitter.particles())
        ASSERT_TRUE(isFinite(p.position) && isFinite(p.velocity));
}

TEST_F(ParticleEmitterTest, SourceAtRestLetsExistingParticlesAgeAndMove)
{
    moveSource({0.0f, 0.0f, 0.0f}, {0.3f, 0.0f, 0.0f}, {0.0f, 1.0f, 0.0f});
    ASSERT_EQ(emitter.update(frameMs), 5u);
    const Particle before = emitter.particles()[0];

    emitter.setSource(emitter.position() + glm::vec3{0.3f, 0.0f, 0.0f}, glm::vec3{0.0f}, 0.4f);
    EXPECT_EQ(emitter.update(frameMs), 0u);

    const Particle& after = emitter.particles()[0];
    EXPECT_FLOAT_EQ(after.life, before.life - frameSeconds);
    EXPECT_NEAR(glm::length(after.position - (before.position - before.velocity * frameSeconds)), 0.0f, 1e-6f);
    EXPECT_EQ(liveCount(emitter), 5);
}

TEST_F(ParticleEmitterTest, ParticlesAgeOutAndThenStayPut)
{
    // Life factor 0.2: 0.1 s, gone on the third 40 ms frame.
    moveSource({0.0f, 0.0f, 0.0f}, {0.3f, 0.0f, 0.0f}, {0.0f, 0.0f, 1.0f}, 0.2f);
    emitter.update(40.0f);
    emitter.setSource(emitter.position(), glm::vec3{0.0f}, 0.2f);
    emitter.update(40.0f);
    EXPECT_EQ(liveCount(emitter), 5);
    emitter.update(40.0f);
    EXPECT_EQ(liveCount(emitter), 0);

    const glm::vec3 freedAt = emitter.particles()[0].position;
    emitter.update(40.0f);
    EXPECT_EQ(emitter.particles()[0].position, freedAt);
}

TEST_F(ParticleEmitterTest, FullPoolOverwritesSlotZero)
{
    // 511 spacings of path fill all 512 slots in one update.
    const glm::vec3 velocity{0.0f, 0.0f, 1.0f};
    moveSource({0.0f, 0.0f, 0.0f}, {511.0f * 0.09375f, 0.0f, 0.0f}, velocity);
    ASSERT_EQ(emitter.update(1.0f), 512u);
    ASSERT_EQ(liveCount(emitter), 512);
    EXPECT_EQ(emitter.lastUsedParticle(), 511u);

    const glm::vec3 from = emitter.position();
    emitter.setSource(from + glm::vec3{0.0f, 0.09375f, 0.0f}, velocity, 1.0f);
    ASSERT_EQ(emitter.update(1.0f), 2u);

    EXPECT_EQ(emitter.lastUsedParticle(), 0u);
    const Particle& slot0 = emitter.particles()[0];
    // Both sparks went to slot 0; the second, one step beyond the source, is what remains.
    const glm::vec3 spawnedAt = slot0.position + slot0.velocity * 0.001f;
    EXPECT_NEAR(glm::length(spawnedAt - (from + glm::vec3{0.0f, 2.0f * 0.09375f, 0.0f})), 0.0f, 1e-4f);
    EXPECT_FLOAT_EQ(slot0.life, 0.5f - 0.001f);
    EXPECT_FLOAT_EQ(emitter.particles()[1].life, 0.5f - 0.002f);
}

// The particle pipeline as the game sets it up, looking down -z with clip space = world space.
Pipeline makeParticlePipeline(int& uses)
{
    return Pipeline{assetPaths::particleVert, assetPaths::particleFrag, nullLog(), [&uses](const Pipeline* pipeline) {
                        ++uses;
                        pipeline->setUniform("viewProjMatrix", glm::mat4{1.0f});
                        glDisable(GL_DEPTH_TEST);
                        glDisable(GL_CULL_FACE);
                        pipeline->setUniform("cameraRight", glm::vec3{1.0f, 0.0f, 0.0f});
                        pipeline->setUniform("cameraUp", glm::vec3{0.0f, 1.0f, 0.0f});
                    }};
}

TEST_F(ParticleEmitterTest, DrawsLiveParticlesAsRoundAdditiveSparks)
{
    TestFramebuffer target{64, 64};
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    int uses = 0;
    const Pipeline pipeline = makeParticlePipeline(uses);

    // Both trails' sparks in one draw: this emitter's at rest at the centre of the target, the
    // other's at the left.
    ParticleEmitter other;
    emitter.spawnParticle({0.0f, 0.0f, 0.0f});
    other.spawnParticle({-0.6f, 0.0f, 0.0f});
    const SparkBatch sparks;
    sparks.draw(pipeline, {&emitter, &other});

    EXPECT_EQ(uses, 1);
    // Sprite 0.3 wide in clip space: 9.6 pixels around the centre (32, 32). The 8-bit target clamps
    // the spark's colour to (1, 0.96, 0) and its alpha to 1 before blending.
    const auto centre = target.pixel(32, 32);
    EXPECT_EQ(centre[0], 255);
    EXPECT_NEAR(centre[1], 246, 1);
    EXPECT_EQ(centre[2], 0);
    EXPECT_GT(target.pixel(34, 32)[0], 0);
    EXPECT_GT(target.pixel(32, 30)[0], 0);
    EXPECT_EQ(target.pixel(36, 36)[0], 0) << "sprite corners are outside the round spark";
    EXPECT_EQ(target.pixel(38, 32)[0], 0);
    EXPECT_EQ(target.pixel(2, 2)[0], 0);
    EXPECT_EQ(target.pixel(13, 32)[0], 255) << "the other emitter's spark, 0.6 to the left";

    GLint blendDst = 0;
    glGetIntegerv(GL_BLEND_DST_RGB, &blendDst);
    EXPECT_EQ(blendDst, GL_ONE_MINUS_SRC_ALPHA);
    EXPECT_TRUE(glIsEnabled(GL_BLEND));
    EXPECT_FALSE(glIsEnabled(GL_DEPTH_TEST));

    // Aged out: not drawn any more.
    emitter.update(600.0f);
    other.update(600.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    sparks.draw(pipeline, {&emitter, &other});
    EXPECT_EQ(target.pixel(32, 32)[0], 0);
    EXPECT_EQ(target.pixel(13, 32)[0], 0);
    EXPECT_EQ(uses, 2);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

} // namespace
