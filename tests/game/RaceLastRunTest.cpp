#include "game/Race.h"

#include <gtest/gtest.h>

namespace {

constexpr int ticksPerSecond = 60;

Transform at(float z)
{
    return Transform{glm::mat4{1.0f}, {0.0f, 0.0f, z}, glm::vec3{1.0f}};
}

// `ticks` ticks of a run along +z, from the start line at z = 0.
void fly(Race& race, int ticks)
{
    for (int tick = 1; tick <= ticks; ++tick)
        race.tick(at(static_cast<float>(tick)));
}

// Three rings; each run passes the first after ten ticks.
class LastRun : public testing::Test {
protected:
    void finishIn(int ticks)
    {
        race.restart(at(0.0f));
        fly(race, 10);
        race.passTarget();
        race.advanceTarget();
        race.passTarget();
        race.advanceTarget();
        fly(race, ticks - 10);
        race.passTarget();
        race.finish();
    }

    Race race{3, ticksPerSecond, true};
};

TEST_F(LastRun, IsNoneBeforeARunHasEnded)
{
    EXPECT_FALSE(race.lastRun().holdsRun());
    race.restart(at(0.0f));
    fly(race, 30);
    EXPECT_FALSE(race.lastRun().holdsRun()) << "the run is still flown";
}

// A finished run is kept when the next starts, whole, with how it ended; the next one, left by a
// reset, takes its place with the ghost it raced: the first run, by then the best.
TEST_F(LastRun, AFinishedOrAbandonedRunIsKeptWithTheGhostItRaced)
{
    finishIn(90);
    race.restart(at(0.0f));
    ASSERT_TRUE(race.lastRun().holdsRun());
    EXPECT_EQ(race.lastRun().tickCount(), 90);
    EXPECT_EQ(race.lastRun().transformAt(45).position.z, 35.0f) << "ten ticks at the first ring, the rest after";
    EXPECT_TRUE(race.lastRunEnd().finished);
    EXPECT_FLOAT_EQ(race.lastRunEnd().seconds, 1.5f);
    EXPECT_FALSE(race.lastRunGhost().holdsRun()) << "the first run raced no ghost";

    fly(race, 10);
    race.passTarget();
    race.advanceTarget();
    fly(race, 5);
    race.restart(at(0.0f));
    EXPECT_EQ(race.lastRun().tickCount(), 15);
    EXPECT_FALSE(race.lastRunEnd().finished);
    EXPECT_EQ(race.lastRunEnd().ring, 1) << "abandoned with the second ring as its target";
    EXPECT_FLOAT_EQ(race.lastRunEnd().seconds, 0.25f);
    ASSERT_TRUE(race.lastRunGhost().holdsRun());
    EXPECT_EQ(race.lastRunGhost().tickCount(), 90) << "it raced the best run";
    EXPECT_EQ(race.bestRun().tickCount(), 90) << "the best run is still the ghost's";
}

TEST_F(LastRun, ARunEndedOnTheStartLineLeavesTheLastRunAsItWas)
{
    finishIn(90);
    race.restart(at(0.0f));
    race.restart(at(0.0f));
    EXPECT_EQ(race.lastRun().tickCount(), 90);
    EXPECT_TRUE(race.lastRunEnd().finished);
}

} // namespace
