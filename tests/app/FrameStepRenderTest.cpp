#include "app/FrameStep.h"

#include "app/InputDevice.h"
#include "game/GameState.h"
#include "messaging/Message.h"
#include "messaging/MessageBus.h"
#include "messaging/PlayerInput.h"
#include "messaging/UIDFactory.h"
#include "render/RenderState.h"
#include "render/resources/ParticleEmitter.h"
#include "support/CaptureStream.h"
#include "support/GlTest.h"

#include <GLFW/glfw3.h>
#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <vector>

namespace {

constexpr int size = 64; // the test window's size
constexpr double tickNs = 1e9 / GameState::ticksPerSecond;

// W held, the cursor moved a little each frame.
class Hand : public InputDevice {
public:
    bool isPressed(int key) const override { return key == GLFW_KEY_W; }
    glm::dvec2 cursorPosition() const override { return cursor; }

    glm::dvec2 cursor{0.0};
};

// The game and its renderer around one bus, as the application builds them.
struct Game {
    Game()
    {
        CaptureStream console;
        renderer = std::make_unique<RenderState>(&bus, &uidFactory, 1.0471976f, float(size), float(size), 0.1f, 1000.0f,
                                                 1.0f, readSceneFiles());
        game.reset(false);
    }

    std::vector<std::uint8_t> picture() const
    {
        std::vector<std::uint8_t> pixels(size * size * 4);
        glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
        glReadPixels(0, 0, size, size, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
        return pixels;
    }

    std::vector<const Particle*> liveParticles() const
    {
        std::vector<const Particle*> live;
        for (const auto& emitter : renderer->trails().particleEmitters())
            for (const Particle& particle : emitter->particles())
                if (particle.life > 0.0f)
                    live.push_back(&particle);
        return live;
    }

    UIDFactory uidFactory;
    MessageBus bus;
    GameState game{&bus, &uidFactory};
    std::unique_ptr<RenderState> renderer;
};

class FrameStepRender : public GlTest {};

// One tick per frame draws what a frame of one step always drew: input, delivery, update, the
// particles spawned and aged by the frame time, the picture of the newest tick.
TEST_F(FrameStepRender, AtSixtyFramesASecondEachFrameIsOneStepOfTheGame)
{
    Game stepped;
    Hand hand;
    FrameStep step{stepped.bus, stepped.game, stepped.renderer.get()};
    Game reference;
    stepped.game.sharedPlayer()->speed = reference.game.sharedPlayer()->speed = 1.0f;

    std::int64_t clockNs = 0;
    for (int frame = 0; frame < 12; ++frame) {
        hand.cursor.x += frame % 3;
        CaptureStream console;
        std::srand(frame);
        step.run(hand, clockNs);
        clockNs += std::llround(tickNs);
        ASSERT_EQ(step.ticks(), 1);
        const std::vector<std::uint8_t> ticked = stepped.picture();

        PlayerInput input;
        input.thrust = 1;
        input.yawDelta = -0.001 * (frame % 3);
        input.frameTime = GameState::tickTime;
        reference.bus.post(makeMessage<MessageType::PlayerInput>(input));
        std::srand(frame);
        reference.bus.notify();
        reference.game.update(GameState::tickTime);
        Trails& trails = reference.renderer->trails();
        trails.startFrame();
        trails.spawn();
        trails.age(GameState::tickTime);
        reference.renderer->render();
        ASSERT_EQ(ticked, reference.picture()) << "frame " << frame;
        ASSERT_EQ(stepped.renderer->trails().particleCount(), trails.particleCount()) << "frame " << frame;
    }
    EXPECT_GT(stepped.renderer->trails().particleCount(), 0);
}

// A quarter-second frame (15 ticks) at full speed: sparks all along the ticks' path, and the
// newest still alive when the frame is drawn although a spark lives 0.1 s at that speed.
TEST_F(FrameStepRender, ALongFrameLeavesSparksAlongAllOfItsTicks)
{
    Game game;
    Hand hand;
    FrameStep step{game.bus, game.game, game.renderer.get()};
    game.game.sharedPlayer()->speed = game.game.sharedPlayer()->maxSpeed;
    CaptureStream console;
    step.run(hand, 0);
    step.run(hand, std::llround(tickNs));
    step.run(hand, std::llround(16 * tickNs));
    ASSERT_EQ(step.ticks(), 15);
    // 1.5 units a tick, 0.95 of it for the sources: 16 sparks a tick from each emitter.
    EXPECT_GE(game.renderer->trails().particleCount(), 15 * 2 * 16);

    const std::vector<const Particle*> live = game.liveParticles();
    ASSERT_GE(live.size(), 2u * 16u);
    float spread = 0.0f;
    for (const Particle* a : live)
        for (const Particle* b : live)
            spread = std::max(spread, glm::distance(a->position, b->position));
    EXPECT_GT(spread, 4.0f * 1.4f) << "the sparks of several ticks live: from the frame's last tenth of a second";
}

} // namespace
