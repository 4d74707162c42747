#include "game/GameState.h"

#include "game/AutopilotFlight.h"
#include "messaging/ActorUpdate.h"
#include "messaging/Message.h"
#include "messaging/MessageBus.h"
#include "support/BusRecorder.h"
#include "support/NullLog.h"

#include <glm/ext/matrix_transform.hpp>
#include <glm/ext/scalar_constants.hpp>
#include <gtest/gtest.h>

#include <algorithm>

#include <string>
#include <utility>
#include <vector>

namespace {

constexpr int ticksAllowedPerRun = 40000; // the pilot needs about a thousand; one run idles ten minutes first

// One run as the bus told it, from the reset that started it to the reset that ended it.
struct RaceRun {
    std::vector<Transform> player;          // the player's place after each tick
    std::vector<Transform> ghost;           // the ghost's: at the start line, then after each tick
    std::vector<float> ringTimes;           // seconds, when each ring was passed, counted in ticks
    std::vector<float> splits;              // SplitTime payloads in order
    std::vector<std::string> ghostless;     // every message but the ghost's, described
    std::vector<std::string> ghostRemovals; // GhostRemoved messages
    int ticks = 0;
};

// The game as the application drives it, the autopilot at the controls and a recorder where
// the renderer would be. The whole conversation on the bus is kept and cut into runs at the
// BestTime that every reset posts: a run's messages follow the BestTime of the reset that
// started it, up to the one of the reset that ended it.
class GhostRace {
public:
    explicit GhostRace(bool ghost) : game{&bus, nullLog(), standardCourse, ghost}
    {
        game.restartRun();
        bus.notify();
        runStart = recorder.messages.size();
    }

    // Idles at the start for some ticks, then flies the course until the run ends.
    RaceRun fly(int dawdleTicks)
    {
        autopilot.flyRun(ticksAllowedPerRun, dawdleTicks);
        if (game.runTicks() == 0) { // the finishing reset
            bus.notify();
            return cut();
        }
        ADD_FAILURE() << "the run did not end within " << ticksAllowedPerRun << " ticks";
        return {};
    }

    MessageBus bus;
    GameState game;
    AutopilotFlight autopilot{&bus, game};
    BusRecorder recorder{&bus};

private:
    RaceRun cut()
    {
        std::size_t end = recorder.messages.size();
        while (recorder.messages[end - 1]->type != MessageType::BestTime)
            --end;
        RaceRun run;
        for (std::size_t i = runStart; i < end - 1; ++i)
            read(recorder.messages[i], run);
        run.ticks = static_cast<int>(run.player.size());
        runStart = end;
        return run;
    }

    void read(const std::shared_ptr<MessageBase>& message, RaceRun& run)
    {
        switch (message->type) {
        case MessageType::PlayerInput: return; // the test's own
        case MessageType::GhostMoved: run.ghost.push_back(payloadOf<MessageType::GhostMoved>(message)); return;
        case MessageType::GhostRemoved: run.ghostRemovals.push_back(BusRecorder::describe(message)); return;
        case MessageType::RunStarted: atStartLine = true; break;
        case MessageType::ActorUpdate: {
            const ActorUpdate& actor = payloadOf<MessageType::ActorUpdate>(message);
            // The start of a run puts the flyer on the start line: no tick's place.
            if (actor.id == game.player().id() && !std::exchange(atStartLine, false))
                run.player.push_back(actor.transform);
            break;
        }
        case MessageType::ModelChange: {
            const ModelChange& change = payloadOf<MessageType::ModelChange>(message);
            // A green ring turns grey when it is passed, the last one in the finishing reset.
            if (change.modelName == "greenRing")
                run.ringTimes.push_back(static_cast<float>(run.player.size()) / GameState::ticksPerSecond);
            break;
        }
        case MessageType::SplitTime: run.splits.push_back(payloadOf<MessageType::SplitTime>(message)); return;
        default: break;
        }
        run.ghostless.push_back(BusRecorder::describe(message));
    }

    std::size_t runStart = 0;
    bool atStartLine = false; // the next update of the flyer is the start of a run
};

Transform startLine()
{
    return Transform{glm::rotate(glm::mat4{1.0f}, standardCourse.startYaw, glm::vec3{0.0f, 1.0f, 0.0f}),
                     standardCourse.start, glm::vec3{1.0f}};
}

void expectSame(const Transform& actual, const Transform& expected, int tick)
{
    EXPECT_EQ(actual.rotation, expected.rotation) << "tick " << tick;
    EXPECT_EQ(actual.position, expected.position) << "tick " << tick;
    EXPECT_EQ(actual.scale, expected.scale) << "tick " << tick;
}

// The ghost flies the best run's places tick for tick, the same floats, from the start line; then
// waits at the finish.
void expectGhostReplays(const RaceRun& run, const RaceRun& best)
{
    ASSERT_FALSE(run.ghost.empty());
    EXPECT_EQ(run.ghost.size(), run.player.size() + 1) << "the start line, then one place per tick";
    expectSame(run.ghost[0], startLine(), 0);
    for (std::size_t tick = 1; tick < run.ghost.size(); ++tick) {
        const std::size_t recorded = std::min(tick, best.player.size());
        expectSame(run.ghost[tick], best.player[recorded - 1], static_cast<int>(tick));
        if (::testing::Test::HasFailure())
            return;
    }
}

std::vector<float> differences(const std::vector<float>& run, const std::vector<float>& best)
{
    std::vector<float> result;
    for (std::size_t ring = 0; ring < run.size(); ++ring)
        result.push_back(run[ring] - best[ring]);
    return result;
}

// Three runs with the ghost, and the same three without it: the ghost replays the best run
// exactly, the splits are the differences of the ring times, and nothing else on the bus changes.
TEST(Ghost, RacesTheBestRunTickForTickAndChangesNothingElse)
{
    GhostRace withGhost{true};
    GhostRace without{false};

    const RaceRun first = withGhost.fly(9);
    const RaceRun second = withGhost.fly(3); // faster by six ticks: the new best run
    const RaceRun third = withGhost.fly(18); // slower: the best run stays
    const RaceRun fourth = withGhost.fly(0);
    ASSERT_EQ(first.ringTimes.size(), 17u);
    ASSERT_EQ(second.ticks, first.ticks - 6);
    ASSERT_EQ(third.ticks, first.ticks + 9);

    EXPECT_TRUE(first.ghost.empty()) << "no ghost before the first best run";
    EXPECT_TRUE(first.splits.empty());
    for (const RaceRun* run : {&first, &second, &third, &fourth})
        EXPECT_TRUE(run->ghostRemovals.empty()) << "the ghost stays with its course";

    expectGhostReplays(second, first);
    EXPECT_EQ(second.splits, differences(second.ringTimes, first.ringTimes));
    EXPECT_NEAR(second.splits.front(), -0.1f, 1e-6f) << "six ticks ahead";

    expectGhostReplays(third, second);
    EXPECT_EQ(third.splits, differences(third.ringTimes, second.ringTimes));
    EXPECT_GT(third.splits.back(), 0.0f);

    expectGhostReplays(fourth, second);
    EXPECT_EQ(fourth.splits, differences(fourth.ringTimes, second.ringTimes));
    EXPECT_EQ(withGhost.game.bestSeconds(), static_cast<float>(fourth.ticks) / GameState::ticksPerSecond);

    // Without the setting: no ghost and no splits, and every other message is the same.
    for (const RaceRun* run : {&first, &second, &third, &fourth}) {
        const RaceRun plain = without.fly(run == &first ? 9 : run == &second ? 3 : run == &third ? 18 : 0);
        EXPECT_TRUE(plain.ghost.empty());
        EXPECT_TRUE(plain.splits.empty());
        EXPECT_EQ(plain.ghostless, run->ghostless);
        EXPECT_EQ(plain.ringTimes, run->ringTimes);
        ASSERT_EQ(plain.player.size(), run->player.size());
        for (std::size_t tick = 0; tick < plain.player.size(); ++tick)
            expectSame(plain.player[tick], run->player[tick], static_cast<int>(tick));
    }
    EXPECT_FALSE(without.game.race().bestRun().holdsRun());
}

// The ghost appears with its one message a tick, at the start line, when the first run that can be
// replayed ends, and R starts it again with the run.
TEST(Ghost, AppearsWithTheFirstBestRunAndRestartsWithTheRun)
{
    GhostRace race{true};
    const RaceRun first = race.fly(0);
    ASSERT_TRUE(race.game.ghost().has_value());
    const int ghostId = race.game.ghost()->id().value;
    EXPECT_GT(ghostId, race.game.player().id().value);
    EXPECT_FALSE(race.game.ghost()->hasDebugModel()) << "no collision volume";

    const auto& messages = race.recorder.messages;
    ASSERT_EQ(messages[messages.size() - 5]->type, MessageType::BestTime);
    std::vector<std::string> tail;
    for (auto it = messages.end() - 4; it != messages.end(); ++it)
        tail.push_back(BusRecorder::describe(*it));
    EXPECT_EQ(tail, (std::vector<std::string>{"GhostMoved", "CameraTransform", "PlayerUpdate", "CurrentTime"}));
    EXPECT_EQ(first.ghost.size(), 0u);

    // Half way round, R: the ghost goes back to the start line with the player.
    for (int tick = 0; tick < 400; ++tick)
        race.autopilot.tick();
    race.recorder.clear();
    race.bus.post(makeMessage<MessageType::Reset>());
    race.bus.notify();
    for (const auto& update : race.recorder.ofKind(MessageType::ActorUpdate))
        EXPECT_NE(payloadOf<MessageType::ActorUpdate>(update).modelName, "ghost") << "the ghost has one message";
    expectSame(race.game.player().transform(), startLine(), 0);
    const auto ghostMoves = race.recorder.ofKind(MessageType::GhostMoved);
    ASSERT_FALSE(ghostMoves.empty()) << "the race says where the ghost went";
    expectSame(payloadOf<MessageType::GhostMoved>(ghostMoves.back()), startLine(), 0);
}

// A first run of more than ten minutes sets the best time but cannot be replayed: no ghost, no
// splits; the next, faster run becomes the best run.
TEST(Ghost, ARunLongerThanTenMinutesLeavesNoBestRun)
{
    GhostRace race{true};
    const RaceRun idle = race.fly(static_cast<int>(RunRecording::maxTicks));
    EXPECT_GT(race.game.bestSeconds(), 600.0f);
    EXPECT_FALSE(race.game.race().bestRun().holdsRun());

    const RaceRun quick = race.fly(0);
    EXPECT_TRUE(quick.ghost.empty());
    EXPECT_TRUE(quick.splits.empty());
    EXPECT_EQ(race.game.bestSeconds(), static_cast<float>(quick.ticks) / GameState::ticksPerSecond);
    ASSERT_TRUE(race.game.race().bestRun().holdsRun());
    EXPECT_EQ(race.game.race().bestRun().tickCount(), quick.ticks);
    EXPECT_EQ(race.game.race().bestRun().ringTimes(), quick.ringTimes);
    (void)idle;
}

} // namespace
