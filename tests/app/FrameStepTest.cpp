#include "app/FrameStep.h"

#include "ScriptedDevice.h"
#include "app/Game.h"
#include "app/InputDevice.h"
#include "app/PilotHand.h"
#include "game/GameState.h"
#include "messaging/ActorUpdate.h"
#include "messaging/Message.h"
#include "messaging/MessageBus.h"
#include "messaging/ModelNames.h"
#include "messaging/PlayMode.h"
#include "messaging/PlayerInput.h"
#include "support/QuietGame.h"

#include <GLFW/glfw3.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <set>
#include <sstream>
#include <vector>

namespace {

constexpr double tickNs = 1e9 / GameState::ticksPerSecond;

// The game without a window, driven frame by frame on a fake clock as the application drives
// it; a subscriber after the game keeps what the bus delivered.
class FrameStepTest : public testing::Test {
protected:
    explicit FrameStepTest(const GameConfig& config = {}) : whole{quietGame(config)}
    {
        bus.subscribe([this](std::shared_ptr<MessageBase> message) { delivered.push_back(std::move(message)); });
    }

    // One frame `ticks` ticks after the previous one.
    void frame(double ticks)
    {
        delivered.clear();
        clockNs += std::llround(ticks * tickNs);
        running = whole->frame(device, clockNs);
    }

    std::vector<PlayerInput> inputs() const
    {
        std::vector<PlayerInput> found;
        for (const auto& message : delivered)
            if (message->type == MessageType::PlayerInput)
                found.push_back(payloadOf<MessageType::PlayerInput>(message));
        return found;
    }

    int count(MessageType kind) const
    {
        int n = 0;
        for (const auto& message : delivered)
            n += message->type == kind ? 1 : 0;
        return n;
    }

    std::unique_ptr<Game> whole;
    MessageBus& bus = whole->bus();
    const GameState& game = whole->state();
    const FrameStep& step = whole->frameStep();
    ScriptedDevice device;
    std::vector<std::shared_ptr<MessageBase>> delivered;
    std::int64_t clockNs = 1'000'000'000;
    bool running = true;
};

TEST_F(FrameStepTest, EachTickRunsInputDeliveryAndOneUpdate)
{
    frame(0.0);
    EXPECT_EQ(step.ticks(), 1) << "the first frame runs one tick";
    EXPECT_EQ(game.runTicks(), 1);
    frame(3.0);
    EXPECT_EQ(step.ticks(), 3);
    EXPECT_EQ(game.runTicks(), 4);
    EXPECT_EQ(count(MessageType::CurrentTime), 3) << "one update per tick, each delivered by the next tick";
}

TEST_F(FrameStepTest, HeldKeysActOnEveryTickCursorMotionOnTheFirstOnly)
{
    frame(0.0);
    device.held = {GLFW_KEY_W};
    device.cursor = {30.0, -20.0};
    frame(3.0);
    const std::vector<PlayerInput> sent = inputs();
    ASSERT_EQ(sent.size(), 3u);
    EXPECT_DOUBLE_EQ(sent[0].yawDelta, -0.03);
    EXPECT_DOUBLE_EQ(sent[0].pitchDelta, 0.02);
    for (const PlayerInput& input : sent) {
        EXPECT_EQ(input.thrust, 1);
        EXPECT_EQ(input.tickMs, GameState::tickTime);
    }
    EXPECT_EQ(sent[1].yawDelta, 0.0);
    EXPECT_EQ(sent[2].yawDelta, 0.0);
    EXPECT_EQ(sent[2].pitchDelta, 0.0);
}

TEST_F(FrameStepTest, MotionInAFrameBetweenTicksGoesWithTheNextTick)
{
    frame(0.0);
    frame(0.5);
    ASSERT_EQ(step.ticks(), 1);
    device.cursor = {10.0, 0.0};
    frame(0.4);
    ASSERT_EQ(step.ticks(), 0);
    EXPECT_TRUE(inputs().empty());
    device.cursor = {25.0, 0.0};
    frame(0.4);
    ASSERT_EQ(step.ticks(), 1);
    ASSERT_EQ(inputs().size(), 1u);
    EXPECT_DOUBLE_EQ(inputs()[0].yawDelta, -0.025) << "nothing of the motion is lost";
}

TEST_F(FrameStepTest, APressActsOnceHoweverManyTicksTheFrameRuns)
{
    frame(0.0);
    device.held = {GLFW_KEY_F1, GLFW_KEY_R};
    frame(4.0);
    EXPECT_EQ(count(MessageType::PlayMode), 1);
    EXPECT_EQ(count(MessageType::Reset), 1);
    EXPECT_TRUE(game.mode().freeCamera);
    frame(4.0);
    EXPECT_EQ(count(MessageType::PlayMode), 0) << "still held, not pressed again";
}

TEST_F(FrameStepTest, EscapeEndsTheGameAfterTheFrame)
{
    frame(0.0);
    device.held = {GLFW_KEY_ESCAPE};
    frame(2.0);
    EXPECT_FALSE(running);
    EXPECT_EQ(step.ticks(), 2) << "the frame still runs its ticks";
    EXPECT_TRUE(inputs().empty());
}

// Paused, no tick runs however much time passes, and the run clock stands still; the frame that
// goes on runs a single tick, not the paused time's worth.
TEST_F(FrameStepTest, APauseRunsNoTicksAndGoesOnWithoutCatchingUp)
{
    frame(0.0);
    device.held = {GLFW_KEY_W, GLFW_KEY_P};
    frame(4.0);
    EXPECT_EQ(step.ticks(), 1) << "the tick that saw P runs, the others of the frame do not";
    EXPECT_EQ(count(MessageType::PlayMode), 1);
    EXPECT_TRUE(step.isPaused());
    EXPECT_EQ(game.mode().activity, PlayMode::Activity::Paused) << "the game heard it";
    const std::int64_t pausedAt = game.runTicks();
    const float speed = game.player().speed();

    for (int second = 0; second < 5; ++second) {
        frame(GameState::ticksPerSecond);
        EXPECT_EQ(step.ticks(), 0);
        EXPECT_TRUE(delivered.empty());
    }
    EXPECT_EQ(game.runTicks(), pausedAt);
    EXPECT_EQ(game.player().speed(), speed);

    device.held = {GLFW_KEY_W};
    frame(GameState::ticksPerSecond);
    device.held = {GLFW_KEY_W, GLFW_KEY_P};
    frame(GameState::ticksPerSecond);
    EXPECT_FALSE(step.isPaused());
    EXPECT_EQ(step.ticks(), 1) << "no burst of catch-up ticks";
    EXPECT_EQ(count(MessageType::PlayMode), 1);
    EXPECT_TRUE(game.mode().isPlaying());
    EXPECT_EQ(game.runTicks(), pausedAt + 1);
    frame(2.0);
    EXPECT_EQ(step.ticks(), 2) << "and then the clock runs as before";
}

// Tab stops the frame after the tick that saw it, and that tick's update posted the flyer's place;
// Enter in the list flies another course. The place is delivered first, then the choice: the new
// course starts after the tick the list interrupted.
GameConfig twoCourses()
{
    GameConfig config;
    config.courses = {standardCourse, standardCourse};
    config.courses[1].id = "again";
    return config;
}

class TwoCourseFrameStep : public FrameStepTest {
protected:
    TwoCourseFrameStep() : FrameStepTest{twoCourses()} {}
};

TEST_F(TwoCourseFrameStep, TheTickTheListInterruptedIsDeliveredBeforeTheCourseChosen)
{
    frame(0.0);
    device.held = {GLFW_KEY_W};
    frame(30.0);
    device.held = {GLFW_KEY_W, GLFW_KEY_TAB};
    frame(3.0);
    ASSERT_EQ(step.ticks(), 1);
    device.held = {GLFW_KEY_DOWN};
    frame(1.0);
    device.held = {GLFW_KEY_ENTER};
    frame(1.0);
    const auto at = [this](MessageType kind) {
        return std::find_if(delivered.begin(), delivered.end(), [kind](const auto& m) { return m->type == kind; }) -
            delivered.begin();
    };
    ASSERT_LT(at(MessageType::CourseListKey), static_cast<long>(delivered.size())) << "the choice was delivered";
    EXPECT_LT(at(MessageType::PlayerUpdate), at(MessageType::CourseListKey)) << "the held tick's place first";
    EXPECT_LT(at(MessageType::CourseListKey), at(MessageType::RunStarted));
}

TEST_F(FrameStepTest, ALostFocusPausesWithTheNextTickAndEscapeStillQuits)
{
    frame(0.0);
    whole->frameStep().pause();
    frame(3.0);
    EXPECT_EQ(step.ticks(), 1);
    EXPECT_EQ(count(MessageType::PlayMode), 1);
    frame(3.0);
    EXPECT_EQ(step.ticks(), 0);
    EXPECT_TRUE(running);
    device.held = {GLFW_KEY_ESCAPE};
    frame(1.0);
    EXPECT_FALSE(running);
}

struct Rate {
    const char* name;
    double framesPerSecond;
};

void PrintTo(const Rate& rate, std::ostream* out)
{
    *out << rate.name;
}

const Rate drawingRates[] = {{"13fps", 13.0}, {"30fps", 30.0}, {"60fps", 60.0}, {"144fps", 144.0}};

class AtDrawingRate : public FrameStepTest, public testing::WithParamInterface<Rate> {
protected:
    // Frames of the rate's length until `seconds` of the fake clock have passed since `from`.
    void playUntil(std::int64_t from, double seconds)
    {
        const double frameTicks = GameState::ticksPerSecond / GetParam().framesPerSecond;
        while (clockNs < from + std::llround(seconds * 1e9))
            frame(frameTicks);
    }
};

// Full speed takes 900 ticks of thrust, 15 s at any drawing rate.
TEST_P(AtDrawingRate, HoldingWForFifteenSecondsReachesFullSpeed)
{
    frame(0.0);
    device.held = {GLFW_KEY_W};
    const std::int64_t pressed = clockNs;
    playUntil(pressed, 14.0);
    const Player& player = game.player();
    EXPECT_LT(player.speed(), Player::topSpeed - 0.05f) << "not yet at 14 s";
    playUntil(pressed, 15.0);
    // Held thrust tops out at full speed, less the drag of the update after it.
    EXPECT_NEAR(player.speed(), Player::topSpeed - Player::drag, 1e-5f) << "full speed at 15 s";
}

INSTANTIATE_TEST_SUITE_P(Rates, AtDrawingRate, testing::ValuesIn(drawingRates),
                         [](const auto& caseInfo) { return std::string{caseInfo.param.name}; });

// What a finished run tells on the bus: its best time, and how many updates it took, counted
// from the run times the game posts once per update.
struct FinishedRun {
    int rings = 0;      // target changes seen, the reset included
    int ticks = 0;      // updates from the start to the one that finished the run
    float bestTime = 0; // as posted
};

// The whole course flown by the pilot, frames of the rate's length on a fake clock.
FinishedRun flyCourse(double framesPerSecond)
{
    // The pilot's hand before each frame: W held, the cursor moved toward the target ring as far
    // as a hand moves it in the frame's time (40 pixels a tick).
    const std::unique_ptr<Game> game = quietGame();
    MessageBus& bus = game->bus();
    PilotHand hand{&bus, game->state().player()};
    FinishedRun run;
    bool finished = false;
    int runTimes = 0;
    bus.subscribe([&](std::shared_ptr<MessageBase> message) {
        if (message->type == MessageType::ActorUpdate &&
            payloadOf<MessageType::ActorUpdate>(message).modelName == modelNames::greenRing)
            run.rings += 1;
        if (message->type == MessageType::CurrentTime)
            runTimes += 1;
        if (message->type == MessageType::BestTime && payloadOf<MessageType::BestTime>(message) > 0.0f && !finished) {
            finished = true;
            run.bestTime = payloadOf<MessageType::BestTime>(message);
            run.ticks = runTimes + 1; // the finishing update posts its run time after the record
        }
    });
    const double frameTicks = GameState::ticksPerSecond / framesPerSecond;
    std::int64_t clockNs = 0;
    for (int frame = 0; frame < static_cast<int>(3000 / frameTicks) && !finished; ++frame) {
        hand.steer(std::round(Autopilot::maxPixelsPerTick * (frame == 0 ? 1.0 : frameTicks)));
        game->frame(hand, clockNs);
        clockNs += std::llround(frameTicks * tickNs);
    }
    run.rings -= 1; // ring 0 made the target by the start-up reset
    return run;
}

// The same pilot at 13, 30, 60 and 144 frames a second: the game, and so the record, is the same
// at every rate.
TEST(CourseAtDrawingRates, SameRecordAtEveryRate)
{
    std::vector<FinishedRun> runs;
    for (const Rate& rate : drawingRates) {
        runs.push_back(flyCourse(rate.framesPerSecond));
        const FinishedRun& run = runs.back();
        std::printf("%-7s %d ticks, best time %.4f s\n", rate.name, run.ticks, run.bestTime);
        EXPECT_EQ(run.rings, 17) << rate.name << ": all 17 rings, ring 0 the target again";
        EXPECT_EQ(run.bestTime, static_cast<float>(run.ticks) / GameState::ticksPerSecond) << rate.name;
    }
    const auto [fastest, slowest] = std::minmax_element(
        runs.begin(), runs.end(), [](const FinishedRun& a, const FinishedRun& b) { return a.ticks < b.ticks; });
    EXPECT_LE(slowest->ticks - fastest->ticks, 1) << "the records agree within a tick";
}

// The game says its lines on the log its host gives it: the course and the run's start from the
// game state as it is built, then a key that the pause holds back, from the input step.
TEST(GameLog, TheGameStateAndTheInputStepSayTheirLinesOnTheHostsLog)
{
    std::ostringstream log;
    Game game{GameConfig{}, log};
    EXPECT_EQ(log.str(), "Course: Sky Spiral (17 rings)\nGameState was reset.\n");
    ScriptedDevice keys;
    for (const std::set<int>& held : {std::set<int>{GLFW_KEY_P}, std::set<int>{}, std::set<int>{GLFW_KEY_R}}) {
        keys.held = held;
        game.step(keys);
    }
    EXPECT_TRUE(game.frameStep().isPaused());
    EXPECT_EQ(log.str(),
              "Course: Sky Spiral (17 rings)\nGameState was reset.\n"
              "The game is paused: R does nothing until you press P.\n");
}

// The replay through the frame step as the keys drive it. V before any run has ended says so and
// changes nothing. After a run reset on its way, V replays it: at 1 its ticks take as many frames,
// slowed to a quarter four times as many; held Left scrubs back to the start and stops there; the
// Escape that leaves it does not quit, and the game plays on.
TEST(ReplayFrames, SpeedsScrubAndLeavingFollowTheKeys)
{
    std::ostringstream log;
    Game game{GameConfig{}, log};
    const GameState& state = game.state();
    ScriptedDevice keys;
    const auto stepWith = [&](std::set<int> held) {
        keys.held = std::move(held);
        return game.step(keys);
    };
    stepWith({GLFW_KEY_V});
    EXPECT_EQ(log.str().substr(log.str().rfind('\n', log.str().size() - 2) + 1),
              "No run has ended on this course yet: there is nothing to replay.\n");
    EXPECT_FALSE(state.mode().isReplaying());
    for (int tick = 0; tick < 40; ++tick)
        stepWith({GLFW_KEY_W});
    stepWith({GLFW_KEY_R});
    stepWith({});

    // Frames until the replay reaches its last tick, counted from the frame that starts it.
    const auto framesToTheEnd = [&](std::set<int> held) {
        int frames = 1;
        stepWith(std::move(held));
        for (; !state.replay()->replay().isAtEnd() && frames < 1000; ++frames)
            stepWith({});
        return frames;
    };
    EXPECT_EQ(framesToTheEnd({GLFW_KEY_V}), 41) << "the reset's tick too";
    ASSERT_TRUE(state.mode().isReplaying());
    EXPECT_EQ(state.replay()->replay().lastTick(), 41);
    for (const int key : {GLFW_KEY_DOWN, 0, GLFW_KEY_DOWN})
        stepWith({key});
    EXPECT_EQ(state.replay()->replay().speed(), 0.25);
    EXPECT_TRUE(state.replay()->replay().isAtEnd()) << "the end holds its last tick";
    for (int tick = 0; tick < 11; ++tick)
        stepWith({GLFW_KEY_LEFT});
    EXPECT_EQ(state.replay()->replay().place(), 0.0) << "41 ticks back at 4 a tick, and no further";
    EXPECT_EQ(framesToTheEnd({}), 4 * 41);

    EXPECT_TRUE(stepWith({GLFW_KEY_ESCAPE}));
    EXPECT_FALSE(state.mode().isReplaying());
    EXPECT_TRUE(stepWith({GLFW_KEY_ESCAPE})) << "still held: it left the replay";
    EXPECT_EQ(state.runTicks(), 2) << "a new run from the start line";
    stepWith({});
    EXPECT_FALSE(stepWith({GLFW_KEY_ESCAPE})) << "pressed again, it quits";
}

// Asked to, the game has the autopilot fly a course without an author's time off the frame loop,
// and the course takes its time and run; not asked to, it does not.
TEST(AutopilotAuthors, ACourseWithoutAnAuthorsTimeTakesTheAutopilots)
{
    ASSERT_FALSE(standardCourse.authorTime.has_value()) << "the built-in course has none";
    GameConfig config;
    config.autopilotAuthors = true;
    std::ostringstream log;
    Game game{config, log};
    game.waitForAutopilotTimes();
    EXPECT_TRUE(game.state().race().isAutopilotAuthor());
    EXPECT_TRUE(game.state().race().authorRun().holdsRun());
    EXPECT_NE(log.str().find("Autopilot: Sky Spiral in "), std::string::npos) << log.str();

    Game plain{GameConfig{}, log};
    plain.waitForAutopilotTimes();
    EXPECT_FALSE(plain.state().race().authorTime().has_value());
}

} // namespace
