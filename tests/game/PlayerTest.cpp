#include "game/Player.h"

#include "game/GameState.h"
#include "messaging/ModelNames.h"
#include "messaging/PlayerInput.h"

#include <glm/ext/matrix_transform.hpp>
#include <glm/ext/scalar_constants.hpp>
#include <gtest/gtest.h>

#include <cmath>

namespace {

constexpr double cameraPitchOffset = 0.39269909262657166; // pi/8 in single precision, widened

PlayerInput thrustInput(int thrust, double yawDelta = 0.0, double pitchDelta = 0.0)
{
    PlayerInput input;
    input.thrust = static_cast<std::int8_t>(thrust);
    input.yawDelta = yawDelta;
    input.pitchDelta = pitchDelta;
    input.frameTime = GameState::tickTime;
    return input;
}

void expectNear(glm::vec3 actual, glm::vec3 expected, float tolerance)
{
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

TEST(Player, AtRestStaysPutAndCameraMovesATenthTowardTheHeading)
{
    Player player{UID{7}, modelNames::pelorin};
    player.update(GameState::tickTime);

    EXPECT_EQ(player.transform.position, glm::vec3(0.0f));
    EXPECT_EQ(player.speed, 0.0f);
    EXPECT_EQ(player.cameraTarget, glm::dvec3(0.0, -cameraPitchOffset, 0.0));
    EXPECT_EQ(player.cameraAngles, glm::dvec3(0.0, -cameraPitchOffset / 10.0, 0.0));
}

TEST(Player, MovesWithTheSpeedHeldBeforeTheDrag)
{
    Player player{UID{1}, modelNames::pelorin};
    player.speed = 1.0f;
    player.update(GameState::tickTime);

    EXPECT_EQ(player.transform.position, glm::vec3(0.0f, 0.0f, 1.0f));
    EXPECT_EQ(player.speed, 1.0f - player.drag);
}

TEST(Player, HeldThrustReachesFullSpeedAfter900Frames)
{
    Player player{UID{1}, modelNames::pelorin};
    for (int frame = 1; frame <= 899; ++frame) {
        player.applyInput(thrustInput(1));
        player.update(GameState::tickTime);
        ASSERT_NEAR(player.speed, frame / 600.0f, 1e-4f) << "frame " << frame;
    }
    EXPECT_LT(player.speed, player.maxSpeed - player.drag);

    player.applyInput(thrustInput(1));
    EXPECT_EQ(player.speed, 1.5f);
    player.update(GameState::tickTime);
    EXPECT_EQ(player.speed, 1.5f - player.drag);
}

TEST(Player, SpeedStaysWithinZeroAndTheCeiling)
{
    Player player{UID{1}, modelNames::pelorin};
    player.applyInput(thrustInput(-1));
    EXPECT_EQ(player.speed, 0.0f);
    player.update(GameState::tickTime);
    EXPECT_EQ(player.speed, 0.0f);

    player.speed = 1.5f;
    player.applyInput(thrustInput(1));
    EXPECT_EQ(player.speed, 1.5f);
    player.update(GameState::tickTime);
    EXPECT_EQ(player.speed, 1.5f - player.drag);

    // Decelerating nets three drag steps per frame.
    player.speed = 1.0f;
    player.applyInput(thrustInput(-1));
    player.update(GameState::tickTime);
    EXPECT_NEAR(player.speed, 1.0f - 3.0f / 600.0f, 1e-6f);
}

TEST(Player, InputTurnsByTheDeltasAndWritesTheAttitude)
{
    Player player{UID{1}, modelNames::pelorin};
    PlayerInput input = thrustInput(0, -0.01, 0.02);
    input.strafe = 1;
    input.lift = -1;
    player.applyInput(input);

    EXPECT_EQ(player.angles, glm::dvec3(-0.01, 0.02, 0.0));
    const Player::Orientation orientation = Player::computeOrientation(player.angles);
    EXPECT_EQ(player.transform.rotation, orientation.pitch * orientation.yaw);
    EXPECT_EQ(player.transform.position, glm::vec3(0.0f)); // strafe and lift do not move the player
    EXPECT_EQ(player.speed, 0.0f);

    // update flies along the angles but leaves the drawn attitude alone.
    player.speed = 1.0f;
    player.angles.x = 1.0;
    player.update(GameState::tickTime);
    EXPECT_EQ(player.transform.rotation, orientation.pitch * orientation.yaw);
}

struct SmoothingCase {
    const char* name;
    double startOffset; // camera angle minus its target, before the frame
    double expectedOffset;
    friend void PrintTo(const SmoothingCase& c, std::ostream* out) { *out << c.name; }
};

class CameraSmoothing : public ::testing::TestWithParam<SmoothingCase> {};

TEST_P(CameraSmoothing, MovesATenthOrSnapsWhenTheStepIsTiny)
{
    const SmoothingCase& c = GetParam();
    Player player{UID{1}, modelNames::pelorin};
    player.angles = glm::dvec3{0.5, 0.25, 0.0};
    const glm::dvec3 target{0.5, 0.25 - cameraPitchOffset, 0.0};
    player.cameraAngles = target + glm::dvec3{c.startOffset, c.startOffset, 0.0};
    player.update(GameState::tickTime);

    // A tenth of the way per frame, unless that tenth is below 1e-5: then the whole way.
    EXPECT_NEAR(player.cameraAngles.x - target.x, c.expectedOffset, 1e-15);
    EXPECT_NEAR(player.cameraAngles.y - target.y, c.expectedOffset, 1e-15);
    if (c.expectedOffset == 0.0) {
        EXPECT_EQ(player.cameraAngles.x, target.x);
        EXPECT_EQ(player.cameraAngles.y, target.y);
    }
}

INSTANTIATE_TEST_SUITE_P(Steps, CameraSmoothing,
                         ::testing::Values(SmoothingCase{"large", 1.0, 0.9},
                                           SmoothingCase{"justAboveSnap", 2e-4, 1.8e-4},
                                           SmoothingCase{"belowSnap", 9e-5, 0.0},
                                           SmoothingCase{"negativeBelowSnap", -5e-5, 0.0}),
                         [](const auto& caseInfo) { return std::string{caseInfo.param.name}; });

struct OrientationCase {
    const char* name;
    glm::dvec3 angles;
    glm::vec3 direction;
    friend void PrintTo(const OrientationCase& c, std::ostream* out) { *out << c.name; }
};

class FlightDirection : public ::testing::TestWithParam<OrientationCase> {};

TEST_P(FlightDirection, FollowsYawAndPitch)
{
    const OrientationCase& c = GetParam();
    const Player::Orientation orientation = Player::computeOrientation(c.angles);
    expectNear(orientation.direction, c.direction, 1e-6f);
    expectNear(orientation.pitchAxis,
               glm::vec3{-std::cos(static_cast<float>(c.angles.x)), 0.0f, std::sin(static_cast<float>(c.angles.x))},
               1e-6f);
    // The written attitude carries the model's nose (+Z) onto the flight direction.
    const glm::vec3 nose{orientation.pitch * orientation.yaw * glm::vec4{0.0f, 0.0f, 1.0f, 0.0f}};
    expectNear(nose, c.direction, 1e-6f);
}

const float s = std::sqrt(0.5f);

INSTANTIATE_TEST_SUITE_P(
    Angles, FlightDirection,
    ::testing::Values(OrientationCase{"level", {0.0, 0.0, 0.0}, {0.0f, 0.0f, 1.0f}},
                      OrientationCase{"yawQuarter", {glm::half_pi<double>(), 0.0, 0.0}, {1.0f, 0.0f, 0.0f}},
                      OrientationCase{"yawHalf", {double(glm::pi<float>()), 0.0, 0.0}, {0.0f, 0.0f, -1.0f}},
                      OrientationCase{"climb", {0.0, glm::quarter_pi<double>(), 0.0}, {0.0f, s, s}},
                      OrientationCase{"overTheTop", {0.0, 3.0 * glm::quarter_pi<double>(), 0.0}, {0.0f, s, -s}},
                      OrientationCase{
                          "rollIgnored", {glm::half_pi<double>(), -glm::quarter_pi<double>(), 2.0}, {s, -s, 0.0f}}),
    [](const auto& caseInfo) { return std::string{caseInfo.param.name}; });

TEST(Player, ChaseCameraRidesFourUnitsBackAlongTheSmoothedView)
{
    Player player{UID{1}, modelNames::pelorin};
    player.transform.position = glm::vec3{1.0f, 2.0f, 3.0f};
    player.transform.scale = glm::vec3{2.0f};
    player.transform.rotation = glm::rotate(glm::mat4{1.0f}, 0.3f, glm::vec3{0.0f, 0.0f, 1.0f});

    Transform camera = player.chaseCameraTransform();
    EXPECT_EQ(camera.position, glm::vec3(1.0f, 2.0f, -1.0f));
    EXPECT_EQ(camera.rotation, glm::mat4(1.0f));
    EXPECT_EQ(camera.scale, glm::vec3(2.0f));

    // Looking along +X and down by pi/4: the camera sits behind and above.
    player.cameraAngles = glm::dvec3{glm::half_pi<double>(), -glm::quarter_pi<double>(), 0.0};
    camera = player.chaseCameraTransform();
    expectNear(camera.position, glm::vec3{1.0f - 4.0f * s, 2.0f + 4.0f * s, 3.0f}, 1e-5f);
    const Player::Orientation view = Player::computeOrientation(player.cameraAngles);
    EXPECT_EQ(camera.rotation, view.pitch * view.yaw);
    EXPECT_EQ(player.transform.position, glm::vec3(1.0f, 2.0f, 3.0f));
}

} // namespace
