#include "game/GameState.h"

#include "Autopilot.h"
#include "BusRecorder.h"
#include "game/SteadyClock.h"
#include "messaging/Message.h"
#include "messaging/MessageBus.h"
#include "messaging/ModelNames.h"
#include "support/CaptureStream.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <string>
#include <thread>
#include <vector>

namespace {

constexpr float frameTime = 16.666666f;
constexpr int framesAllowedPerRun = 3000; // the pilot needs about a thousand

// When something happened on the monotonic clock: no earlier than `from`, no later than `to`.
struct Bracket {
    std::int64_t from = 0;
    std::int64_t to = 0;
};

struct FlownRun {
    std::string console;
    std::vector<int> greenRings; // ids announced green, in order
    float bestTime = -1.0f;      // the BestTime posted when the run ended
    Bracket start;
    Bracket finish;
};

// Flies whole runs of the real course the way the application drives the game: each frame the
// input step posts, the bus delivers, the game updates. Everything the test knows about the
// game arrives on the bus.
class CourseFlight : public ::testing::Test {
protected:
    CourseFlight()
    {
        CaptureStream console;
        firstStart = timed([&] { game.reset(false); });
    }

    template <typename Step>
    static Bracket timed(Step step)
    {
        Bracket bracket;
        bracket.from = steadyNowNs();
        step();
        bracket.to = steadyNowNs();
        return bracket;
    }

    // Dawdles at the start line, then flies until the game announces a best time.
    FlownRun fly(Bracket start, std::chrono::milliseconds dawdle)
    {
        FlownRun run;
        run.start = start;
        CaptureStream console;
        std::this_thread::sleep_for(dawdle);
        Bracket previousUpdate;
        for (int frame = 0; frame < framesAllowedPerRun; ++frame) {
            bus.post(makeMessage<MessageType::PlayerInput>(pilot.nextInput()));
            recorder.clear();
            bus.notify();
            // The first delivery also brings the start-up reset's best time, which ends nothing.
            const bool ended = read(run) && frame > 0;
            if (ended)
                run.finish = previousUpdate; // the run ended in the update that posted the best time
            previousUpdate = timed([&] { game.update(frameTime); });
            if (ended) {
                run.console = console.text();
                return run;
            }
        }
        ADD_FAILURE() << "the run did not end within " << framesAllowedPerRun << " frames";
        return run;
    }

    bool read(FlownRun& run)
    {
        bool ended = false;
        for (const auto& message : recorder.messages) {
            if (message->type == MessageType::ActorUpdate &&
                payloadOf<MessageType::ActorUpdate>(message).modelName == modelNames::greenRing)
                run.greenRings.push_back(payloadOf<MessageType::ActorUpdate>(message).id.value);
            if (message->type == MessageType::BestTime) {
                run.bestTime = payloadOf<MessageType::BestTime>(message);
                ended = true;
            }
        }
        return ended;
    }

    // A record is whole milliseconds between the run's start and its end.
    static void expectWholeMillisecondsOf(float seconds, const FlownRun& run)
    {
        const long milliseconds = std::lround(seconds * 1000.0);
        EXPECT_EQ(seconds, static_cast<float>(static_cast<float>(milliseconds) / 1000.0));
        EXPECT_GE(milliseconds, (run.finish.from - run.start.to) / 1000000);
        EXPECT_LE(milliseconds, (run.finish.to - run.start.from) / 1000000);
    }

    static std::string finishedRunConsole()
    {
        std::string text;
        for (int i = 0; i < 17; ++i)
            text += "Hit current target ring!\n";
        return text + "This was the last ring.\nWind condition hit! Resetting game. :)\nGameState was reset.\n";
    }

    static std::vector<int> ringsFrom(int first)
    {
        std::vector<int> order;
        for (int id = first; id < 17; ++id)
            order.push_back(id);
        order.push_back(0); // the reset makes ring 0 the target again
        return order;
    }

    MessageBus bus;
    UIDFactory ids;
    GameState game{&bus, &ids};
    Autopilot pilot{&bus};
    BusRecorder recorder{&bus};
    Bracket firstStart;
};

TEST_F(CourseFlight, RunsThroughAllRingsInOrderAndKeepsTheBestTime)
{
    const FlownRun first = fly(firstStart, std::chrono::milliseconds(150));
    EXPECT_EQ(first.console, finishedRunConsole());
    EXPECT_EQ(first.greenRings, ringsFrom(0));
    EXPECT_GT(first.bestTime, 0.0f);
    expectWholeMillisecondsOf(first.bestTime, first);

    const FlownRun slower = fly(first.finish, std::chrono::milliseconds(300));
    EXPECT_EQ(slower.console, finishedRunConsole());
    EXPECT_EQ(slower.greenRings, ringsFrom(1));
    EXPECT_GT((slower.finish.from - slower.start.to) / 1000000, std::lround(first.bestTime * 1000.0));
    EXPECT_EQ(slower.bestTime, first.bestTime);

    const FlownRun faster = fly(slower.finish, std::chrono::milliseconds(5));
    EXPECT_EQ(faster.console, finishedRunConsole());
    EXPECT_EQ(faster.greenRings, ringsFrom(1));
    EXPECT_GT(faster.bestTime, 0.0f);
    EXPECT_LT(faster.bestTime, first.bestTime);
    expectWholeMillisecondsOf(faster.bestTime, faster);
    EXPECT_EQ(game.getBestTime(), faster.bestTime);
}

} // namespace
