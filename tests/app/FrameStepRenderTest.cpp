#include "app/Game.h"

#include "ScriptedDevice.h"
#include "app/InputDevice.h"
#include "app/PilotHand.h"
#include "messaging/Message.h"
#include "messaging/MessageBus.h"
#include "messaging/ModelChange.h"
#include "messaging/ModelNames.h"
#include "messaging/PlayerInput.h"
#include "render/RenderState.h"
#include "render/SceneFiles.h"
#include "render/resources/ParticleEmitter.h"
#include "scene/Scene.h"
#include "support/GlTest.h"
#include "support/NullLog.h"
#include "support/QuietGame.h"

#include <GLFW/glfw3.h>
#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <set>
#include <sstream>
#include <string>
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

// The picture in the test's window.
std::vector<std::uint8_t> windowPicture()
{
    std::vector<std::uint8_t> pixels(size * size * 4);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glReadPixels(0, 0, size, size, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    return pixels;
}

// The share of the pixels that differ by more than a little in some channel.
double changedShare(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b)
{
    int changed = 0;
    for (std::size_t pixel = 0; pixel + 3 < a.size(); pixel += 4)
        for (std::size_t channel = 0; channel < 3; ++channel)
            if (std::abs(a[pixel + channel] - b[pixel + channel]) > 24) {
                ++changed;
                break;
            }
    return static_cast<double>(changed) / (size * size);
}

// The whole game in the test's window, as the application builds it.
struct WindowedGame {
    WindowedGame() : files{readSceneFiles()}, game{quietGame(config(), &files)} {}

    static GameConfig config()
    {
        GameConfig config;
        config.view = ViewSettings{1.0471976f, size, size, 0.1f, 1000.0f, 1.0f};
        return config;
    }

    // Holds W for the ticks, without drawing: the flyer gathers speed.
    void speedUp(int ticks)
    {
        std::srand(0);
        Hand thrust;
        for (int tick = 0; tick < ticks; ++tick)
            game->step(thrust);
    }

    const Trails& trails() { return game->renderer()->trails(); }

    std::vector<const Particle*> liveParticles()
    {
        std::vector<const Particle*> live;
        for (const auto& emitter : trails().particleEmitters())
            for (const Particle& particle : emitter->particles())
                if (particle.life > 0.0f)
                    live.push_back(&particle);
        return live;
    }

    SceneFiles files;
    std::unique_ptr<Game> game;
};

// The same game wired by hand, driven call by call: what the frame step must amount to.
struct HandWired {
    HandWired() : files{readSceneFiles()}
    {
        renderer = std::make_unique<RenderState>(*WindowedGame::config().view, files, nullLog());
        scene = std::make_unique<Scene>(&bus, *WindowedGame::config().view, renderer->modelNames(), nullLog());
        game.startCourse();
    }

    // One tick of held thrust and cursor motion; `draw` draws its picture.
    void tick(double yawDelta, bool draw)
    {
        PlayerInput input;
        input.thrust = 1;
        input.yawDelta = yawDelta;
        input.tickMs = GameState::tickTime;
        bus.post(makeMessage<MessageType::PlayerInput>(input));
        renderer->startFrame();
        scene->startTick();
        bus.notify();
        game.update();
        renderer->followTick(*scene, GameState::tickTime);
        scene->finishTick();
        if (draw)
            renderer->render(*scene);
    }

    void speedUp(int ticks)
    {
        std::srand(0);
        for (int done = 0; done < ticks; ++done)
            tick(0.0, false);
    }

    SceneFiles files;
    MessageBus bus;
    GameState game{&bus, nullLog()};
    std::unique_ptr<RenderState> renderer;
    std::unique_ptr<Scene> scene;
};

class FrameStepRender : public GlTest {};

// One tick per frame draws what the game wired by hand draws for one step: input, delivery,
// update, the particles spawned and aged by the frame time, the picture of the newest tick.
TEST_F(FrameStepRender, AtSixtyFramesASecondEachFrameIsOneStepOfTheGame)
{
    WindowedGame stepped;
    HandWired reference;
    stepped.speedUp(600);
    reference.speedUp(600);
    Hand hand;

    std::int64_t clockNs = 0;
    for (int frame = 0; frame < 12; ++frame) {
        hand.cursor.x += frame % 3;
        std::srand(frame);
        stepped.game->frame(hand, clockNs);
        clockNs += std::llround(tickNs);
        ASSERT_EQ(stepped.game->frameStep().ticks(), 1);
        const std::vector<std::uint8_t> ticked = windowPicture();

        std::srand(frame);
        reference.tick(-0.001 * (frame % 3), true);
        ASSERT_EQ(ticked, windowPicture()) << "frame " << frame;
        ASSERT_EQ(stepped.trails().particleCount(), reference.renderer->trails().particleCount()) << "frame " << frame;
    }
    EXPECT_GT(stepped.trails().particleCount(), 0);
}

// A quarter-second frame (15 ticks) at full speed: sparks all along the ticks' path, and the
// newest still alive when the frame is drawn although a spark lives 0.1 s at that speed.
TEST_F(FrameStepRender, ALongFrameLeavesSparksAlongAllOfItsTicks)
{
    WindowedGame windowed;
    windowed.speedUp(900);
    Hand hand;
    windowed.game->frame(hand, 0);
    windowed.game->frame(hand, std::llround(tickNs));
    windowed.game->frame(hand, std::llround(16 * tickNs));
    ASSERT_EQ(windowed.game->frameStep().ticks(), 15);
    // 1.5 units a tick, 0.95 of it for the sources: 16 sparks a tick from each emitter.
    EXPECT_GE(windowed.trails().particleCount(), 15 * 2 * 16);

    const std::vector<const Particle*> live = windowed.liveParticles();
    ASSERT_GE(live.size(), 2u * 16u);
    float spread = 0.0f;
    for (const Particle* a : live)
        for (const Particle* b : live)
            spread = std::max(spread, glm::distance(a->position, b->position));
    EXPECT_GT(spread, 4.0f * 1.4f) << "the sparks of several ticks live: from the frame's last tenth of a second";
}

// The whole game counts the target ring in the HUD: ring 1 at the start, the next after each ring
// passed, ring 1 again after a reset.
TEST_F(FrameStepRender, TheRingCountFollowsTheRace)
{
    WindowedGame windowed;
    Game& game = *windowed.game;
    const HudValues& hud = game.scene()->hud();
    PilotHand hand{&game.bus(), game.state().player()};
    game.step(hand);
    EXPECT_EQ(hud.ringCountText(), "Ring 1/17");
    for (int tick = 0; tick < 3000 && game.state().targetRingIndex() < 2; ++tick) {
        hand.steer();
        game.step(hand);
    }
    ASSERT_EQ(game.state().targetRingIndex(), 2) << "the autopilot passes two rings";
    game.step(hand);
    EXPECT_EQ(hud.ringCountText(), "Ring 3/17");

    game.bus().post(makeMessage<MessageType::Reset>());
    game.step(hand);
    game.step(hand);
    EXPECT_EQ(hud.ringCountText(), "Ring 1/17");
}

struct ResetCase {
    const char* name;
    double ticksPerFrame;
};

void PrintTo(const ResetCase& resetCase, std::ostream* out)
{
    *out << resetCase.name;
}

class ResetDrawn : public GlTest, public testing::WithParamInterface<ResetCase> {
protected:
    // A new game's picture once its first tick has run: the start line, the camera settled
    // behind the flyer.
    static std::vector<std::uint8_t> startPicture()
    {
        WindowedGame fresh;
        const ScriptedDevice idle;
        for (std::int64_t nowNs = 0; fresh.game->state().runTicks() < 1; nowNs += std::llround(tickNs))
            fresh.game->frame(idle, nowNs);
        return windowPicture();
    }
};

// Ten seconds along the course, R, through the real frame step: every frame drawn from the tick
// that saw it until the flyer moves again shows the start line as a new game shows it, whatever
// the ratio of frames to ticks. Never the camera part-way across the course, never the start line
// without its flyer.
TEST_P(ResetDrawn, FromItsFirstFrameAtTheStart)
{
    const std::vector<std::uint8_t> start = startPicture();
    WindowedGame windowed;
    windowed.speedUp(600);
    Game& game = *windowed.game;
    const std::int64_t frameNs = std::llround(tickNs * GetParam().ticksPerFrame);
    Hand thrust;
    ScriptedDevice keys;
    std::int64_t nowNs = 0;
    for (int frame = 0; frame < 8; ++frame, nowNs += frameNs)
        game.frame(thrust, nowNs);
    ASSERT_GT(game.state().runTicks(), 600);

    keys.held = {GLFW_KEY_R}; // until a tick has seen it
    int framesAtTheStart = 0;
    for (int frame = 0; frame < 12; ++frame, nowNs += frameNs) {
        game.frame(keys, nowNs);
        const std::int64_t runTicks = game.state().runTicks();
        if (runTicks < 600)
            keys.held.clear();
        if (runTicks < 1 || runTicks > 2)
            continue;
        ++framesAtTheStart;
        EXPECT_LT(changedShare(windowPicture(), start), 0.01)
            << "frame " << frame << " after R, " << runTicks << " ticks into the new run";
    }
    EXPECT_GE(framesAtTheStart, 1);
}

INSTANTIATE_TEST_SUITE_P(Ratios, ResetDrawn,
                         testing::Values(ResetCase{"OneFramePerTick", 1.0}, ResetCase{"ThreeFramesPerTick", 1.0 / 3.0},
                                         ResetCase{"FramesBetweenTicks", 0.7}, ResetCase{"TwoTicksPerFrame", 2.0}),
                         [](const auto& caseInfo) { return std::string{caseInfo.param.name}; });

// With the automatic scale, a frame time no machine holds pulls the scale down while the game runs;
// a paused game draws the same picture again, untimed, and its scale stays where it was.
TEST_F(FrameStepRender, APauseKeepsTheRenderScale)
{
    SceneFiles files = readSceneFiles();
    GameConfig config = WindowedGame::config();
    config.renderScale.reset();
    config.frameTime = 0.01f;
    std::unique_ptr<Game> game = quietGame(config, &files);
    ScriptedDevice keys;
    std::int64_t nowNs = 0;
    game->frame(keys, nowNs);
    nowNs += std::llround(tickNs);
    keys.held = {GLFW_KEY_P}; // the times of the frames before come in while paused
    game->frame(keys, nowNs);
    nowNs += std::llround(tickNs);
    ASSERT_TRUE(game->frameStep().isPaused());
    const float paused = game->renderer()->renderScale();
    keys.held.clear();
    for (int frame = 0; frame < 20; ++frame, nowNs += std::llround(tickNs))
        game->frame(keys, nowNs);
    EXPECT_EQ(game->renderer()->renderScale(), paused);
    keys.held = {GLFW_KEY_P};
    for (int frame = 0; frame < 20; ++frame, nowNs += std::llround(tickNs))
        game->frame(keys, nowNs);
    EXPECT_LT(game->renderer()->renderScale(), paused) << "going on, the scale follows the frames again";
}

// Three rings in a row ahead of a start line of their own.
Course threeRings()
{
    Course course{"three", "Three", {}, glm::vec3{0.0f, 100.0f, 0.0f}, 0.0f};
    for (const float z : {30.0f, 60.0f, 90.0f})
        course.rings.push_back(RingPlacement{glm::vec3{0.0f, 100.0f, z}, 0.0f});
    return course;
}

// Paused, the game rests: a frame draws only when something was delivered (F3 shows the help) or
// the picture was lost, nothing while the window cannot be seen, and once it can again. Going on
// draws every frame.
TEST_F(FrameStepRender, APausedGameDrawsOnlyWhenItsPictureMayChange)
{
    SceneFiles files = readSceneFiles();
    std::unique_ptr<Game> game = quietGame(WindowedGame::config(), &files);
    FrameStep& step = game->frameStep();
    ScriptedDevice keys;
    std::int64_t nowNs = 0;
    const auto frame = [&](std::set<int> held) {
        keys.held = std::move(held);
        game->frame(keys, nowNs);
        nowNs += std::llround(tickNs);
        return step.drewFrame();
    };
    EXPECT_TRUE(frame({}));
    EXPECT_TRUE(frame({GLFW_KEY_P})) << "the tick that pauses is drawn";
    ASSERT_TRUE(step.isPaused());
    EXPECT_FALSE(frame({})) << "resting";
    EXPECT_FALSE(frame({}));
    EXPECT_TRUE(frame({GLFW_KEY_F3})) << "the help shows";
    EXPECT_FALSE(frame({}));
    step.pictureLost();
    EXPECT_TRUE(frame({})) << "the desktop lost the picture";
    step.showPicture(false);
    step.pictureLost();
    EXPECT_FALSE(frame({GLFW_KEY_F3})) << "a window that cannot be seen is not drawn";
    step.showPicture(true);
    EXPECT_TRUE(frame({})) << "seen again, it is";
    EXPECT_FALSE(frame({}));
    EXPECT_TRUE(frame({GLFW_KEY_P})) << "going on";
    EXPECT_TRUE(frame({}));
}

struct SwitchCase {
    const char* name;
    std::set<int> toggles; // pressed before the switch
};

void PrintTo(const SwitchCase& switchCase, std::ostream* out)
{
    *out << switchCase.name;
}

class SwitchDrawn : public GlTest, public testing::WithParamInterface<SwitchCase> {};

// Three seconds into the standard course, with the free camera or the debug geometry on, Tab, Down
// and Enter fly the next course: its three rings are drawn, each with its collision volume when
// the debug geometry shows, and none of the first course's; what was on stays on.
TEST_P(SwitchDrawn, TheNextCourseIsDrawnWithWhatWasOn)
{
    SceneFiles files = readSceneFiles();
    GameConfig config = WindowedGame::config();
    config.courses = {standardCourse, threeRings()};
    std::unique_ptr<Game> game = quietGame(config, &files);
    std::vector<std::string> started;
    game->bus().subscribe([&](std::shared_ptr<MessageBase> message) {
        if (message->type == MessageType::CourseStarted)
            started.push_back(payloadOf<MessageType::CourseStarted>(message));
    });
    Hand thrust;
    ScriptedDevice keys;
    std::int64_t nowNs = 0;
    const auto frame = [&](const InputDevice& device) {
        game->frame(device, nowNs);
        nowNs += std::llround(tickNs);
    };
    for (int tick = 0; tick < 180; ++tick)
        frame(thrust);
    started.clear();
    for (const std::set<int>& held :
         {GetParam().toggles, std::set<int>{}, std::set<int>{GLFW_KEY_TAB}, std::set<int>{GLFW_KEY_DOWN},
          std::set<int>{GLFW_KEY_ENTER}, std::set<int>{}, std::set<int>{}}) {
        keys.held = held;
        frame(keys);
    }
    ASSERT_EQ(started, std::vector<std::string>{"Three"}) << "the course chosen starts";
    const bool debugGeometry = GetParam().toggles.contains(GLFW_KEY_F2);
    const WorldMirror& mirror = game->scene()->world();
    EXPECT_EQ(mirror.mode().debugGeometry, debugGeometry);
    EXPECT_EQ(mirror.mode().freeCamera, GetParam().toggles.contains(GLFW_KEY_F1));

    std::vector<glm::mat4> rings = mirror.drawnMatrices(modelNames::greyRing, 1.0f);
    const std::vector<glm::mat4> green = mirror.drawnMatrices(modelNames::greenRing, 1.0f);
    rings.insert(rings.end(), green.begin(), green.end());
    ASSERT_EQ(rings.size(), 3u) << "the three rings, none of the seventeen";
    for (const glm::mat4& ring : rings)
        EXPECT_EQ(ring[3].x, 0.0f) << "a ring of the second course, at x = 0";
    // The flyer's volume and one over each ring.
    EXPECT_EQ(mirror.drawnMatrices(modelNames::cylinderZ, 1.0f).size(), debugGeometry ? 4u : 0u);
}

INSTANTIATE_TEST_SUITE_P(Toggles, SwitchDrawn,
                         testing::Values(SwitchCase{"FreeCamera", {GLFW_KEY_F1}},
                                         SwitchCase{"DebugGeometry", {GLFW_KEY_F2}},
                                         SwitchCase{"Both", {GLFW_KEY_F1, GLFW_KEY_F2}}),
                         [](const auto& caseInfo) { return std::string{caseInfo.param.name}; });

// The renderer the game builds says its lines on the game's log, in the order they happen: the
// scene's textures as it loads them, the game state's start, then the scene's word on a
// message naming a model it does not draw.
TEST_F(FrameStepRender, TheRendererSaysItsLinesOnTheGamesLog)
{
    const SceneFiles files = readSceneFiles();
    std::ostringstream log;
    Game game{WindowedGame::config(), log, &files};
    const std::string start = "Course: Sky Spiral (17 rings)\nGameState was reset.\n";
    EXPECT_EQ(log.str().rfind("DDS Image \"assets/textures/wood_texture.jpg\" has been loaded succesfully.", 0), 0u)
        << log.str();
    ASSERT_GE(log.str().size(), start.size());
    EXPECT_EQ(log.str().substr(log.str().size() - start.size()), start);

    log.str("");
    game.bus().post(makeMessage<MessageType::ModelChange>(ModelChange{1, "dragon"}));
    game.step(Hand{});
    EXPECT_EQ(log.str(), "No model named 'dragon' to draw; the message is ignored.\n");
}

} // namespace
