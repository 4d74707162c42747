#include "game/FreeCamera.h"

#include "support/ExpectNear.h"

#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

#include <ostream>

namespace {

// The followed transform's forward (+z) and up, as the renderer's camera reads them (right is -x).
glm::vec3 forwardOf(const Transform& transform)
{
    return glm::vec3{transform.rotation * glm::vec4{0, 0, 1, 0}};
}

glm::vec3 upOf(const Transform& transform)
{
    const glm::vec3 right{transform.rotation * glm::vec4{-1, 0, 0, 0}};
    return glm::cross(right, forwardOf(transform));
}

PlayerInput input(float strafe, float thrust, float lift, double pitch, double yaw)
{
    return PlayerInput{strafe, thrust, lift, pitch, yaw, 16.0f};
}

struct FlightCase {
    const char* name;
    PlayerInput input;
    glm::vec3 movement;
    glm::vec3 forward;
    glm::vec3 up;
};

void PrintTo(const FlightCase& flight, std::ostream* out)
{
    *out << flight.name;
}

class FreeCameraFlight : public testing::TestWithParam<FlightCase> {};

// From yaw 0 at (5, 0, 0): one step turns by the deltas and moves the focus along the new axes.
TEST_P(FreeCameraFlight, TurnsAndMovesByOneInputStep)
{
    const FlightCase& flight = GetParam();
    FreeCamera camera;
    const glm::vec3 start{5, 0, 0};
    camera.begin(Transform{glm::mat4{1}, start, glm::vec3{1}});
    camera.fly(flight.input);
    expectNear(camera.transform().position, start + flight.movement);
    expectNear(forwardOf(camera.transform()), flight.forward);
    expectNear(upOf(camera.transform()), flight.up);
}

// At yaw 0 the free camera looks along +z and its right is -x; 16 ms move 0.16 units.
INSTANTIATE_TEST_SUITE_P(
    Inputs, FreeCameraFlight,
    testing::Values(
        FlightCase{"thrust", input(0, 1, 0, 0, 0), {0, 0, 0.16f}, {0, 0, 1}, {0, 1, 0}},
        FlightCase{"strafeRight", input(1, 0, 0, 0, 0), {-0.16f, 0, 0}, {0, 0, 1}, {0, 1, 0}},
        FlightCase{"liftDown", input(0, 0, -1, 0, 0), {0, -0.16f, 0}, {0, 0, 1}, {0, 1, 0}},
        FlightCase{"diagonalNotNormalised", input(1, 1, 1, 0, 0), {-0.16f, 0.16f, 0.16f}, {0, 0, 1}, {0, 1, 0}},
        FlightCase{"turnRightOnly", input(0, 0, 0, 0, -glm::half_pi<double>()), {0, 0, 0}, {-1, 0, 0}, {0, 1, 0}},
        FlightCase{"tiltUpOnly",
                   input(0, 0, 0, glm::half_pi<double>() / 2, 0),
                   {0, 0, 0},
                   {0, glm::root_two<float>() / 2, glm::root_two<float>() / 2},
                   {0, glm::root_two<float>() / 2, -glm::root_two<float>() / 2}},
        FlightCase{"pitchPastVerticalTurnsUpsideDown",
                   input(0, 0, 0, glm::pi<double>(), 0),
                   {0, 0, 0},
                   {0, 0, -1},
                   {0, -1, 0}}),
    [](const auto& caseInfo) { return std::string{caseInfo.param.name}; });

TEST(FreeCamera, AnglesAccumulateAcrossSteps)
{
    FreeCamera camera;
    for (int step = 0; step < 3; ++step)
        camera.fly(input(0, 0, 0, 0.75, -0.25));
    EXPECT_DOUBLE_EQ(camera.pitch(), 2.25); // past pi/2: not clamped
    EXPECT_DOUBLE_EQ(camera.yaw(), -0.75);
}

// Taking over from the chase camera (heading pi, nose a little down) keeps the view where it was.
TEST(FreeCamera, FlightStartsFromTheChaseView)
{
    const glm::mat4 heading = glm::rotate(glm::mat4{1.0f}, glm::pi<float>(), glm::vec3{0, 1, 0});
    const Transform chase{glm::rotate(heading, 0.3f, glm::vec3{1, 0, 0}), {3, 4, 5}, glm::vec3{1}}; // nose down
    FreeCamera camera;
    camera.begin(chase);
    camera.fly(PlayerInput{}); // no keys, no motion: the transform is rebuilt from the angles
    expectNear(camera.transform().position, chase.position);
    expectNear(forwardOf(camera.transform()), forwardOf(chase));
    expectNear(upOf(camera.transform()), upOf(chase));
}

} // namespace
