/*
 * Checks how a Player turns inputs into motion and where its chase camera follows, with no game
 * loop or message bus. One frame is applyInput followed by update: the input turns the angles,
 * writes the rotation and changes the speed, then update moves the player, takes off drag and
 * eases the camera angles toward the heading. Tests that need a particular state pass it in
 * through Flight instead of flying up to it. Exact comparisons are used where the result must be
 * the same float, tolerances where trigonometry or repeated sums leave rounding.
 */
#include "game/Player.h"

#include "game/GameState.h"
#include "messaging/ModelNames.h"
#include "messaging/PlayerInput.h"

#include <glm/ext/matrix_transform.hpp>
#include <glm/ext/scalar_constants.hpp>
#include <gtest/gtest.h>

#include <cmath>

namespace {

// Tests compare camera angles exactly or within 1e-15, so the rounding matters: pi/8 computed in
// double precision is about 1.1e-8 smaller and would fail them.
constexpr double cameraPitchOffset = 0.39269909262657166; // pi/8 in single precision, widened

PlayerInput thrustInput(int thrust, double yawDelta = 0.0, double pitchDelta = 0.0)
{
    PlayerInput input;
    input.thrust = static_cast<std::int8_t>(thrust);
    input.yawDelta = yawDelta;
    input.pitchDelta = pitchDelta;
    // Each input covers one tick, so one applyInput and one update make one frame.
    input.tickMs = GameState::tickTime;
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
    player.update();

    EXPECT_EQ(player.transform().position, glm::vec3(0.0f));
    EXPECT_EQ(player.speed(), 0.0f);
    EXPECT_EQ(player.cameraTarget(), glm::dvec3(0.0, -cameraPitchOffset, 0.0));
    EXPECT_EQ(player.cameraAngles(), glm::dvec3(0.0, -cameraPitchOffset / 10.0, 0.0));
}

// At the start and after every reset the chase camera is where it settles: the first pictures of
// a run do not swing round.
TEST(Player, RestartPutsTheChaseCameraWhereItSettles)
{
    // The player starts with a turned heading and a speed of 1, so the checks below fail if
    // restart leaves any of that behind.
    Player player{UID{7}, modelNames::pelorin, Transform{}, Flight{.angles = {2.0, 0.3, 0.0}, .speed = 1.0f}};
    const glm::dvec3 startAngles{0.75, 0.0, 0.0};
    player.restart(Transform{}, startAngles);
    const glm::dvec3 settled{0.75, -cameraPitchOffset, 0.0};
    EXPECT_EQ(player.cameraAngles(), settled);
    EXPECT_EQ(player.cameraTarget(), settled);
    const Transform first = player.chaseCameraTransform();
    for (int tick = 0; tick < GameState::ticksPerSecond; ++tick) {
        player.update();
        // Exact equality holds on each tick because the camera is already on its target and has no
        // step left to take.
        ASSERT_EQ(player.cameraAngles(), settled) << "tick " << tick;
    }
    // The camera hangs off the player's position, so this also shows that restart cleared the
    // speed; at speed 1 both would have drifted away.
    EXPECT_EQ(player.chaseCameraTransform().position, first.position);
    EXPECT_EQ(player.chaseCameraTransform().rotation, first.rotation);
}

TEST(Player, MovesWithTheSpeedHeldBeforeTheDrag)
{
    Player player{UID{1}, modelNames::pelorin, Transform{}, Flight{.speed = 1.0f}};
    player.update();

    // The step is the full 1.0, not 1.0 less drag: update moves first and slows afterwards. Zero
    // yaw and pitch point along +Z.
    EXPECT_EQ(player.transform().position, glm::vec3(0.0f, 0.0f, 1.0f));
    EXPECT_EQ(player.speed(), 1.0f - Player::drag);
}

TEST(Player, HeldThrustReachesFullSpeedAfter900Frames)
{
    Player player{UID{1}, modelNames::pelorin};
    for (int frame = 1; frame <= 899; ++frame) {
        // Thrust adds 2/600 and the drag in update takes 1/600, so a frame gains 1/600: after 600
        // frames the speed is about 1.0. The tolerance is far below one such step, so a single
        // missed frame would show.
        player.applyInput(thrustInput(1));
        player.update();
        ASSERT_NEAR(player.speed(), frame / 600.0f, 1e-4f) << "frame " << frame;
    }
    // Had an input already been cut to the ceiling, the speed would be exactly topSpeed - drag. In
    // exact arithmetic 899/600 equals that value, so this strict comparison depends on the
    // rounding gathered over the loop.
    EXPECT_LT(player.speed(), Player::topSpeed - Player::drag);

    player.applyInput(thrustInput(1));
    // About 1.4983 + 2/600 would be 1.5017; the ceiling cuts it to exactly 1.5, before update
    // takes the drag.
    EXPECT_EQ(player.speed(), 1.5f);
    player.update();
    EXPECT_EQ(player.speed(), 1.5f - Player::drag);
}

TEST(Player, SpeedStaysWithinZeroAndTheCeiling)
{
    Player atRest{UID{1}, modelNames::pelorin};
    // Both halves of a frame have to stop at zero: braking here, and the drag in the update that
    // follows.
    atRest.applyInput(thrustInput(-1));
    EXPECT_EQ(atRest.speed(), 0.0f);
    atRest.update();
    EXPECT_EQ(atRest.speed(), 0.0f);

    Player flatOut{UID{1}, modelNames::pelorin, Transform{}, Flight{.speed = 1.5f}};
    flatOut.applyInput(thrustInput(1));
    EXPECT_EQ(flatOut.speed(), 1.5f);
    flatOut.update();
    EXPECT_EQ(flatOut.speed(), 1.5f - Player::drag);

    // Decelerating nets three drag steps per frame.
    Player braking{UID{1}, modelNames::pelorin, Transform{}, Flight{.speed = 1.0f}};
    // The input takes 2/600 and update another 1/600.
    braking.applyInput(thrustInput(-1));
    braking.update();
    EXPECT_NEAR(braking.speed(), 1.0f - 3.0f / 600.0f, 1e-6f);
}

TEST(Player, InputTurnsByTheDeltasAndWritesTheAttitude)
{
    Player player{UID{1}, modelNames::pelorin};
    PlayerInput input = thrustInput(0, -0.01, 0.02);
    input.strafe = 1;
    input.lift = -1;
    player.applyInput(input);

    EXPECT_EQ(player.angles(), glm::dvec3(-0.01, 0.02, 0.0));
    const Player::Orientation orientation = Player::computeOrientation(player.angles());
    // The order of the product matters: with column vectors the yaw is applied first, then the
    // pitch about its already turned axis.
    EXPECT_EQ(player.transform().rotation, orientation.pitch * orientation.yaw);
    EXPECT_EQ(player.transform().position, glm::vec3(0.0f)); // strafe and lift do not move the player
    EXPECT_EQ(player.speed(), 0.0f);

    // update flies along the angles but leaves the drawn attitude alone.
    Player turned{UID{1}, modelNames::pelorin, player.transform(), Flight{.angles = {1.0, 0.02, 0.0}, .speed = 1.0f}};
    // The yaw of 1.0 disagrees with the copied rotation, which was made at yaw -0.01, so an update
    // that rewrote the rotation would be caught.
    turned.update();
    EXPECT_EQ(turned.transform().rotation, orientation.pitch * orientation.yaw);
    EXPECT_NE(turned.transform().position, glm::vec3(0.0f));
}

struct SmoothingCase {
    const char* name;
    double startOffset; // camera angle minus its target, before the frame
    double expectedOffset;
    // GoogleTest finds this by argument lookup and prints the case's name instead of its raw
    // bytes.
    friend void PrintTo(const SmoothingCase& c, std::ostream* out) { *out << c.name; }
};

class CameraSmoothing : public ::testing::TestWithParam<SmoothingCase> {};

TEST_P(CameraSmoothing, MovesATenthOrSnapsWhenTheStepIsTiny)
{
    const SmoothingCase& c = GetParam();
    // The heading's yaw is taken over as it is; only the pitch is lowered by the offset.
    const glm::dvec3 target{0.5, 0.25 - cameraPitchOffset, 0.0};
    const Flight flight{.angles = {0.5, 0.25, 0.0},
                        .cameraAngles = target + glm::dvec3{c.startOffset, c.startOffset, 0.0}};
    Player player{UID{1}, modelNames::pelorin, Transform{}, flight};
    player.update();

    // A tenth of the way per frame, unless that tenth is below 1e-5: then the whole way.
    EXPECT_NEAR(player.cameraAngles().x - target.x, c.expectedOffset, 1e-15);
    EXPECT_NEAR(player.cameraAngles().y - target.y, c.expectedOffset, 1e-15);
    // A snapped camera must land on the target itself, since the tolerance above would let a tiny
    // remainder pass.
    if (c.expectedOffset == 0.0) {
        EXPECT_EQ(player.cameraAngles().x, target.x);
        EXPECT_EQ(player.cameraAngles().y, target.y);
    }
}

// The cases sit on both sides of the threshold: a tenth of 2e-4 is 2e-5, so the camera moves and
// 1.8e-4 remains; a tenth of 9e-5 is 9e-6, so it snaps. The negative case approaches from the
// other side.
INSTANTIATE_TEST_SUITE_P(Steps, CameraSmoothing,
                         ::testing::Values(SmoothingCase{"large", 1.0, 0.9},
                                           SmoothingCase{"justAboveSnap", 2e-4, 1.8e-4},
                                           SmoothingCase{"belowSnap", 9e-5, 0.0},
                                           SmoothingCase{"negativeBelowSnap", -5e-5, 0.0}),
                         [](const auto& caseInfo) { return std::string{caseInfo.param.name}; });

// Angles are yaw, pitch and roll in radians; direction is the unit vector expected from them.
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
    // The pitch axis stays horizontal and depends on yaw alone. At yaw 0 it is -X, about which a
    // positive pitch lifts the nose from +Z toward +Y.
    expectNear(orientation.pitchAxis,
               glm::vec3{-std::cos(static_cast<float>(c.angles.x)), 0.0f, std::sin(static_cast<float>(c.angles.x))},
               1e-6f);
    // The written attitude carries the model's nose (+Z) onto the flight direction.
    const glm::vec3 nose{orientation.pitch * orientation.yaw * glm::vec4{0.0f, 0.0f, 1.0f, 0.0f}};
    expectNear(nose, c.direction, 1e-6f);
}

// Sine and cosine of pi/4, the size of each part of a 45-degree direction.
const float s = std::sqrt(0.5f);

// Pitch is not limited to straight up: at 3pi/4 the cosine is negative, so the flyer still climbs
// but heads toward -Z. In the last case a roll of 2.0 must change nothing.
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
    // The placement is rolled and scaled so the checks can tell what the camera takes from it:
    // position and scale, but not rotation.
    const Transform placement{glm::rotate(glm::mat4{1.0f}, 0.3f, glm::vec3{0.0f, 0.0f, 1.0f}),
                              glm::vec3{1.0f, 2.0f, 3.0f}, glm::vec3{2.0f}};
    const Player level{UID{1}, modelNames::pelorin, placement};
    Transform camera = level.chaseCameraTransform();
    // Four units back along +Z gives 3 - 4 = -1; the scale of 2 does not stretch the distance.
    EXPECT_EQ(camera.position, glm::vec3(1.0f, 2.0f, -1.0f));
    EXPECT_EQ(camera.rotation, glm::mat4(1.0f));
    EXPECT_EQ(camera.scale, glm::vec3(2.0f));

    // Looking along +X and down by pi/4: the camera sits behind and above.
    const glm::dvec3 viewAngles{glm::half_pi<double>(), -glm::quarter_pi<double>(), 0.0};
    const Player turned{UID{1}, modelNames::pelorin, placement, Flight{.cameraAngles = viewAngles}};
    camera = turned.chaseCameraTransform();
    // The view direction is (s, -s, 0), so stepping back four units lowers x and raises y by about
    // 2.83.
    expectNear(camera.position, glm::vec3{1.0f - 4.0f * s, 2.0f + 4.0f * s, 3.0f}, 1e-5f);
    const Player::Orientation view = Player::computeOrientation(viewAngles);
    EXPECT_EQ(camera.rotation, view.pitch * view.yaw);
    EXPECT_EQ(turned.transform().position, glm::vec3(1.0f, 2.0f, 3.0f));
}

// What the renderer's trails are told: the flyer's place, heading and speed, as they are now.
TEST(Player, UpdateCarriesThePlaceHeadingAndSpeed)
{
    const Transform placement{glm::mat4{1.0f}, glm::vec3{4.0f, 5.0f, 6.0f}, glm::vec3{1.0f}};
    Player player{UID{1}, modelNames::pelorin, placement, Flight{.angles = {0.5, -0.25, 0.1}, .speed = 0.75f}};
    const PlayerUpdate told = player.playerUpdate();
    EXPECT_EQ(told.position, glm::vec3(4.0f, 5.0f, 6.0f));
    // The roll is 0 here but 0.1 in the player, and the results must still match exactly.
    const Player::Orientation heading = Player::computeOrientation({0.5, -0.25, 0.0});
    EXPECT_EQ(told.direction, heading.direction);
    EXPECT_EQ(told.side, heading.pitchAxis);
    EXPECT_EQ(told.speed, 0.75f);
    EXPECT_EQ(told.topSpeed, Player::topSpeed);

    player.restart(Transform{}, glm::dvec3{1.0, 0.0, 0.0});
    EXPECT_EQ(player.playerUpdate().position, glm::vec3(0.0f));
    EXPECT_EQ(player.playerUpdate().direction, Player::computeOrientation({1.0, 0.0, 0.0}).direction);
    EXPECT_EQ(player.playerUpdate().speed, 0.0f) << "a restart is at rest";
}

} // namespace
