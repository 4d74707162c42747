#include "game/CollisionWorld.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

constexpr glm::vec3 disc{3.1f, 3.1f, 0.15f}; // a ring's volume
constexpr glm::vec3 rod{0.25f, 0.25f, 3.0f}; // the flyer's

void expectNear(glm::vec3 actual, glm::vec3 expected)
{
    for (int axis = 0; axis < 3; ++axis)
        EXPECT_NEAR(actual[axis], expected[axis], 1e-6f) << "axis " << axis; // Bullet's margin, rounded
}

TEST(CollisionWorld, KeepsEachVolumeWithItsExtents)
{
    CollisionWorld world;
    world.addCylinder(UID{11}, disc);
    world.addCylinder(UID{12}, rod);
    EXPECT_EQ(world.volumeCount(), 2);
    expectNear(world.halfExtentsOf(UID{11}), disc);
    expectNear(world.halfExtentsOf(UID{12}), rod);
    EXPECT_EQ(world.halfExtentsOf(UID{99}), glm::vec3(0.0f));
}

struct Nearness {
    const char* name;
    glm::vec3 rodAt; // the disc stands at the origin
    bool touching;
    friend void PrintTo(const Nearness& c, std::ostream* out) { *out << c.name; }
};

class TouchingVolumes : public ::testing::TestWithParam<Nearness> {};

// A volume is touched once the pair's bounding boxes overlap; the rod never turns with the flyer.
TEST_P(TouchingVolumes, FollowTheLastPass)
{
    CollisionWorld world;
    world.addCylinder(UID{1}, disc);
    world.addCylinder(UID{2}, rod);
    world.moveTo(UID{2}, GetParam().rodAt);
    world.detect();
    const std::vector<UID> expected = GetParam().touching ? std::vector<UID>{UID{1}} : std::vector<UID>{};
    EXPECT_EQ(world.touching(UID{2}), expected);
    EXPECT_EQ(world.touching(UID{1}).size(), expected.size()) << "both sides of the pair";
    EXPECT_EQ(world.manifoldCount(), static_cast<int>(expected.size()));
}

INSTANTIATE_TEST_SUITE_P(Places, TouchingVolumes,
                         ::testing::Values(Nearness{"centred", {0.0f, 0.0f, 0.0f}, true},
                                           Nearness{"rodTipInTheDisc", {0.0f, 0.0f, 3.1f}, true},
                                           Nearness{"nearTheRim", {3.2f, 0.0f, 0.0f}, true},
                                           Nearness{"beside", {4.0f, 0.0f, 0.0f}, false},
                                           Nearness{"behind", {0.0f, 0.0f, -4.0f}, false}),
                         [](const auto& caseInfo) { return std::string{caseInfo.param.name}; });

TEST(CollisionWorld, AVolumeStaysAtTheOriginUntilMovedAndAnUnknownIdIsIgnored)
{
    CollisionWorld world;
    world.addCylinder(UID{1}, disc);
    world.addCylinder(UID{2}, rod);
    world.moveTo(UID{99}, glm::vec3{100.0f});
    world.detect();
    EXPECT_EQ(world.touching(UID{2}), std::vector<UID>{UID{1}}) << "both wait at the origin";

    world.moveTo(UID{2}, glm::vec3{0.0f, 50.0f, 0.0f});
    world.detect();
    EXPECT_TRUE(world.touching(UID{2}).empty());
}

// The world owns every Bullet object: many volumes, torn down with it, leave nothing behind (the
// sanitizer build sees a leak or a use after free).
TEST(CollisionWorld, TearsDownWithVolumesStillInContact)
{
    auto world = std::make_unique<CollisionWorld>();
    for (int id = 0; id < 20; ++id)
        world->addCylinder(UID{id}, disc);
    world->detect();
    EXPECT_GT(world->manifoldCount(), 0);
    world.reset();
}

} // namespace
