#include "ShippedCourse.h"

#include "game/AutopilotFlight.h"
#include "game/CourseFile.h"
#include "game/GameState.h"
#include "game/RunFile.h"
#include "messaging/ActorUpdate.h"
#include "messaging/IMessageBus.h"
#include "messaging/Message.h"
#include "messaging/MessageBus.h"
#include "support/NullLog.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iostream>
#include <set>
#include <sstream>
#include <utility>

namespace {

std::string shippedFile(const std::string& path)
{
    std::ifstream file{path, std::ios::binary};
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// Every course flown once for the whole test program: five flights take a few seconds.
const std::vector<coursegen::ShippedCourse>& made()
{
    static const std::vector<coursegen::ShippedCourse> courses = coursegen::shippedCourses();
    return courses;
}

// The shipped files are what the generator writes now: they can be made again, byte for byte.
TEST(Coursegen, WritesTheShippedStandardCourseByteForByte)
{
    const coursegen::ShippedCourse& standard = made().front();
    EXPECT_EQ(standard.course.id, standardCourse.id);
    EXPECT_EQ(standard.toml, shippedFile("assets/courses/standard.toml"));
    EXPECT_EQ(standard.run, shippedFile("assets/courses/standard.run"));
}

// So are each designed course's, under an id of its own.
TEST(Coursegen, WritesEveryShippedDesignedCourseByteForByte)
{
    std::set<std::string> ids;
    for (const coursegen::ShippedCourse& shipped : made()) {
        const std::string& id = shipped.course.id;
        EXPECT_TRUE(ids.insert(id).second) << id << " twice";
        const std::string remake = ": remake it with build/tools/coursegen/coursegen assets";
        EXPECT_EQ(shipped.toml, shippedFile("assets/courses/" + id + ".toml")) << id << remake;
        EXPECT_EQ(shipped.run, shippedFile("assets/courses/" + id + ".run")) << id << remake;
    }
    EXPECT_EQ(ids.size(), 5u);
}

// The flyer's place after each tick and the time at each ring.
struct Flight {
    std::vector<Transform> places;
    std::vector<float> ringTimes;
};

// A flight as the bus tells it to the renderer.
class FlightOnTheBus : public IMessageBus {
public:
    FlightOnTheBus(MessageBus* messageBus, UID flyerId) : IMessageBus{messageBus}, flyer{flyerId} {}

    void onNotify(std::shared_ptr<MessageBase> message) override
    {
        if (message->type == MessageType::RunStarted)
            started = atStartLine = true;
        if (message->type == MessageType::RingPassed)
            flight.ringTimes.push_back(static_cast<float>(flight.places.size()) / GameState::ticksPerSecond);
        // The game's first announcements come before any run.
        if (!started || message->type != MessageType::ActorUpdate)
            return;
        const ActorUpdate& actor = payloadOf<MessageType::ActorUpdate>(message);
        // A start puts the flyer on the start line: no tick's place.
        if (actor.id == flyer && !std::exchange(atStartLine, false))
            flight.places.push_back(actor.transform);
    }

    Flight flight;

private:
    UID flyer;
    bool started = false;
    bool atStartLine = false;
};

// The course as the shipped file gives it, flown by the autopilot from the first tick without
// the ghost, until the finish.
Flight fly(const Course& course)
{
    MessageBus bus;
    GameState game{&bus, nullLog(), course, false};
    AutopilotFlight autopilot{&bus, game};
    const FlightOnTheBus onTheBus{&bus, game.player().id()};
    game.startCourse();
    autopilot.flyRun(90 * GameState::ticksPerSecond);
    bus.notify();
    return onTheBus.flight;
}

// Each shipped run is the run the game flies now with the autopilot at the controls: the same
// floats at every tick, the same ring times, and the author's time is its ticks over the tick rate.
TEST(Coursegen, EveryShippedRunIsTheRunTheGameFliesTickForTick)
{
    for (const coursegen::ShippedCourse& shipped : made()) {
        const std::string id = shipped.course.id;
        std::string error;
        const std::optional<Course> course = readCourseFile("assets/courses/" + id + ".toml", error);
        ASSERT_TRUE(course) << error;
        ASSERT_TRUE(course->authorTime) << id;
        const std::optional<RunRecording> run = readRunFile("assets/courses/" + id + ".run", *course, error);
        ASSERT_TRUE(run) << id << ": " << error;

        const Flight flight = fly(*course);
        ASSERT_EQ(run->tickCount(), static_cast<std::int64_t>(flight.places.size())) << id;
        EXPECT_EQ(*course->authorTime, static_cast<float>(flight.places.size()) / GameState::ticksPerSecond) << id;
        EXPECT_EQ(run->ringTimes(), flight.ringTimes) << id;
        EXPECT_EQ(flight.ringTimes.size(), course->rings.size()) << id;
        for (std::size_t tick = 1; tick <= flight.places.size(); ++tick) {
            const Transform recorded = run->transformAt(static_cast<std::int64_t>(tick));
            ASSERT_EQ(recorded.position, flight.places[tick - 1].position) << id << ", tick " << tick;
            ASSERT_EQ(recorded.rotation, flight.places[tick - 1].rotation) << id << ", tick " << tick;
        }
        std::cout << id << ": author's time " << *course->authorTime << " s, " << run->tickCount() << " ticks\n";
    }
}

} // namespace
