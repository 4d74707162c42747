#include "game/GameState.h"

#include "game/AutopilotFlight.h"
#include "game/CourseFile.h"
#include "messaging/Message.h"
#include "messaging/MessageBus.h"
#include "messaging/ModelNames.h"
#include "support/BusRecorder.h"

#include <gtest/gtest.h>

#include <iostream>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr int ticksAllowedPerRun = 3000; // the pilot needs about a thousand

struct FlownRun {
    std::string said;            // what the game said on its log during the run
    std::vector<int> greenRings; // ids announced green, in order
    float bestTime = -1.0f;      // the BestTime posted when the run ended
    int ticks = 0;               // updates from the run's start to the one that finished it
};

// Flies whole runs of the real course the way the application drives the game: each tick the
// input step posts, the bus delivers, the game updates by one tick. Everything the test knows
// about the game arrives on the bus; no clock is involved.
struct CourseFlyer {
    explicit CourseFlyer(const Course& course = standardCourse) : game{&bus, log, course} { game.restartRun(); }

    // Dawdles at the start line for some ticks, then flies until the game announces a best time.
    // Returns before the next run's first update.
    FlownRun fly(int dawdleTicks)
    {
        FlownRun run;
        log.str("");
        recorder.clear();
        const int updates = autopilot.flyRun(ticksAllowedPerRun, dawdleTicks);
        if (game.runTicks() != 0) {
            ADD_FAILURE() << "the run did not end within " << ticksAllowedPerRun << " ticks";
            return run;
        }
        // The finishing update's messages arrive with the next tick's input, as the game's step
        // delivers them. The first delivery also brought the start-up reset's best time; the
        // last best time read is the finish's.
        bus.post(makeMessage<MessageType::PlayerInput>(autopilot.pilot().nextInput()));
        bus.notify();
        if (!read(run))
            ADD_FAILURE() << "no best time at the finish";
        run.ticks = updates;
        run.said = log.str();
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

    static std::string finishedRunLog()
    {
        std::string text;
        for (std::size_t i = 0; i < standardRings.size(); ++i)
            text += "Hit current target ring!\n";
        return text + "This was the last ring.\nWind condition hit! Resetting game. :)\nGameState was reset.\n";
    }

    // The course's rings from the `first` one in flying order, then ring 0, which the reset makes
    // the target again.
    std::vector<int> ringsFrom(std::size_t first) const
    {
        const std::vector<UID>& rings = game.courseRingIds();
        std::vector<int> order;
        for (std::size_t i = first; i < rings.size(); ++i)
            order.push_back(rings[i].value);
        order.push_back(rings.front().value);
        return order;
    }

    MessageBus bus;
    std::ostringstream log;
    GameState game;
    AutopilotFlight autopilot{&bus, game};
    BusRecorder recorder{&bus};
};

class CourseFlight : public ::testing::Test, protected CourseFlyer {};

// The flight is the same each run (the pilot needs a tick to see the target at the very start),
// so the times differ by exactly the ticks spent at the start.
TEST_F(CourseFlight, RunsThroughAllRingsInOrderAndKeepsTheBestTimeInTicks)
{
    const FlownRun first = fly(9);
    EXPECT_EQ(first.said, finishedRunLog());
    EXPECT_EQ(first.greenRings, ringsFrom(0));
    EXPECT_GT(first.ticks, 900);
    EXPECT_EQ(first.bestTime, static_cast<float>(first.ticks) / GameState::ticksPerSecond)
        << "a record is its ticks / 60 s";

    const FlownRun slower = fly(18);
    EXPECT_EQ(slower.said, finishedRunLog());
    EXPECT_EQ(slower.greenRings, ringsFrom(1));
    EXPECT_EQ(slower.ticks, first.ticks + 9);
    EXPECT_EQ(slower.bestTime, first.bestTime) << "a slower run keeps the record";

    const FlownRun faster = fly(3);
    EXPECT_EQ(faster.said, finishedRunLog());
    EXPECT_EQ(faster.greenRings, ringsFrom(1));
    EXPECT_EQ(faster.ticks, first.ticks - 6);
    EXPECT_EQ(faster.bestTime, static_cast<float>(faster.ticks) / GameState::ticksPerSecond);
    EXPECT_EQ(game.bestSeconds(), faster.bestTime);
}

// The course as the game reads it from its file.
Course standardCourseFile()
{
    std::string error;
    const std::optional<Course> course = readCourseFile("assets/courses/standard.toml", error);
    EXPECT_TRUE(course) << error;
    return course.value_or(Course{});
}

// The standard course from its file is the built-in course: the same run, tick for tick.
TEST(StandardCourseFile, FliesTheRunTheBuiltInCourseFlies)
{
    CourseFlyer file{standardCourseFile()};
    const FlownRun fromFile = file.fly(9);
    CourseFlyer builtIn;
    const FlownRun fromTable = builtIn.fly(9);
    std::string said = CourseFlyer::finishedRunLog();
    said.insert(said.find("GameState was reset."), "Medal: gold (author 15.98 s)\n");
    EXPECT_EQ(fromFile.said, said) << "the file gives the author's time too";
    EXPECT_EQ(fromFile.greenRings, file.ringsFrom(0));
    EXPECT_EQ(fromFile.ticks, fromTable.ticks);
    EXPECT_EQ(fromFile.bestTime, fromTable.bestTime);
    std::cout << "standard.toml: " << fromFile.ticks << " ticks, " << fromFile.bestTime << " s\n";
}

} // namespace
