#include "audio/EngineSound.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

TEST(EngineSound, RisesInPitchAndLoudnessWithTheShareOfTopSpeed)
{
    const struct {
        float speed;
        float topSpeed;
        float pitch;
        float gain;
    } cases[] = {
        {0.0f, 2.0f, EngineSound::idlePitch, EngineSound::idleGain},
        {2.0f, 2.0f, EngineSound::topPitch, EngineSound::topGain},
        {1.0f, 2.0f, 1.2f, EngineSound::idleGain + (EngineSound::topGain - EngineSound::idleGain) * std::sqrt(0.5f)},
        {5.0f, 2.0f, EngineSound::topPitch, EngineSound::topGain},    // faster than the top: held there
        {-1.0f, 2.0f, EngineSound::idlePitch, EngineSound::idleGain}, // backwards: the idle hum
        {1.0f, 0.0f, EngineSound::idlePitch, EngineSound::idleGain},  // no top speed: idle
        {std::numeric_limits<float>::quiet_NaN(), 2.0f, EngineSound::idlePitch, EngineSound::idleGain},
    };
    for (const auto& c : cases) {
        const EngineLevel level = EngineSound::targetFor(c.speed, c.topSpeed);
        EXPECT_NEAR(level.pitch, c.pitch, 1e-5f) << c.speed << " of " << c.topSpeed;
        EXPECT_NEAR(level.gain, c.gain, 1e-5f) << c.speed << " of " << c.topSpeed;
    }
}

// A restart drops the speed from the top to 0 in one tick; the sound glides down and back up in
// steps no larger than a fifth of the jump, and is within 5 % of its target after a third of a second.
TEST(EngineSound, GlidesToANewSpeedWithoutASingleStep)
{
    EngineSound engine;
    const float pitchJump = EngineSound::topPitch - EngineSound::idlePitch;
    const float gainJump = EngineSound::topGain - EngineSound::idleGain;
    for (const float speed : {1.0f, 0.0f}) {
        const EngineLevel target = EngineSound::targetFor(speed, 1.0f);
        for (int tick = 0; tick < 20; ++tick) {
            const EngineLevel before = engine.level();
            engine.follow(speed, 1.0f);
            EXPECT_LE(std::abs(engine.level().pitch - before.pitch), 0.2f * pitchJump) << tick;
            EXPECT_LE(std::abs(engine.level().gain - before.gain), 0.2f * gainJump) << tick;
        }
        EXPECT_NEAR(engine.level().pitch, target.pitch, 0.05f * pitchJump) << speed;
        EXPECT_NEAR(engine.level().gain, target.gain, 0.05f * gainJump) << speed;
    }
}

TEST(EngineSound, StartsAtTheIdleHum)
{
    const EngineLevel level = EngineSound{}.level();
    EXPECT_FLOAT_EQ(level.pitch, EngineSound::idlePitch);
    EXPECT_FLOAT_EQ(level.gain, EngineSound::idleGain);
}

} // namespace
