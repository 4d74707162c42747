#pragma once

// The wind and engine loop's pitch and loudness as the flyer's speed sets them: an idle hum at
// rest, higher and louder toward top speed. Followed once per simulation tick and smoothed, so a
// sudden change of speed (a restart) glides instead of stepping.
struct EngineLevel {
    float pitch = 0.0f; // playback rate of the loop, 1 = as recorded
    float gain = 0.0f;  // 0 to 1, before the volume
};

class EngineSound {
public:
    static constexpr float idlePitch = 0.6f;
    static constexpr float topPitch = 1.8f;
    static constexpr float idleGain = 0.2f;
    static constexpr float topGain = 0.9f;
    // The share of the way to the target covered each tick: 95 % of a jump from rest to top speed
    // in 20 ticks (a third of a second), with no single step above a fifth of it.
    static constexpr float followShare = 0.15f;

    // The level for a speed (units per tick) of a flyer whose top speed is `topSpeed`: the speed's
    // share of the top speed, clamped to 0 to 1, picks pitch and gain along the same line.
    static EngineLevel targetFor(float speed, float topSpeed);

    // One tick: moves the level `followShare` of the way to the target of this speed.
    void follow(float speed, float topSpeed);
    EngineLevel level() const { return level_; }

private:
    EngineLevel level_{idlePitch, idleGain};
};
