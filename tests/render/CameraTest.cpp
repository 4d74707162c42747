/*
 * Sends known world points through a camera's view matrix and compares where they land, so the
 * expected values are positions and directions; only the perspective projection is compared
 * element by element. The parameterised cases place the camera behind a transform, then check that
 * view alone or after one step of free-camera input. The last two tests cover state carried
 * between calls: angles add up over steps, and free flight takes over from the chase view.
 */
#include "render/Camera.h"

#include <glm/gtc/constants.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

namespace {

constexpr float tolerance = 1e-5f;

void expectNear(glm::vec3 actual, glm::vec3 expected)
{
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

glm::vec3 toView(const Camera& camera, glm::vec3 world)
{
    // With w = 1 the view's translation applies to the point as well as its rotation.
    return glm::vec3{camera.view() * glm::vec4{world, 1.0f}};
}

// The view looks from one unit behind `centre` along `forward`, with `up` on screen up.
void expectView(const Camera& camera, glm::vec3 centre, glm::vec3 forward, glm::vec3 up)
{
    // View space looks down -z, so the centre lands at z = -1 and a step along `forward` reaches
    // -2. The subtraction below cancels the translation, leaving just the turned up vector.
    expectNear(toView(camera, centre), {0, 0, -1});
    expectNear(toView(camera, centre + forward), {0, 0, -2});
    expectNear(toView(camera, centre + up) - toView(camera, centre), {0, 1, 0});
}

Camera squareCamera()
{
    return Camera{glm::half_pi<float>(), 600.0f, 600.0f, 0.1f, 100.0f};
}

} // namespace

TEST(Camera, ConstructionGivesProjectionsAndLooksAtTheOrigin)
{
    const Camera camera{glm::half_pi<float>(), 800.0f, 600.0f, 0.1f, 100.0f};
    // glm indexes the column first: p[2][3] is the term that puts -z into w for the perspective
    // divide, and p[3][2] is the depth offset.
    const glm::mat4& p = camera.projection();
    EXPECT_NEAR(p[0][0], 0.75f, tolerance); // 1 / (aspect x tan 45 degrees)
    EXPECT_NEAR(p[1][1], 1.0f, tolerance);
    EXPECT_NEAR(p[2][2], -(100.0f + 0.1f) / (100.0f - 0.1f), tolerance);
    EXPECT_NEAR(p[2][3], -1.0f, tolerance);
    EXPECT_NEAR(p[3][2], -(2 * 100.0f * 0.1f) / (100.0f - 0.1f), tolerance);
    EXPECT_EQ(p[3][3], 0.0f);

    const glm::vec4 bottomLeft = camera.pixelProjection() * glm::vec4{0, 0, 0, 1};
    const glm::vec4 topRight = camera.pixelProjection() * glm::vec4{800, 600, 0, 1};
    expectNear(glm::vec3{bottomLeft}, {-1, -1, 0});
    expectNear(glm::vec3{topRight}, {1, 1, 0});

    // Before any transform is followed the eye is at (0, 0, -1), looking along +z.
    expectView(camera, {0, 0, 0}, {0, 0, 1}, {0, 1, 0});
    EXPECT_EQ(camera.debugYaw(), 0.0);
    EXPECT_EQ(camera.debugPitch(), 0.0);
}

struct FollowCase {
    const char* name;
    glm::mat4 rotation;
    glm::vec3 forward;
    glm::vec3 up;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// FollowCase.
static void PrintTo(const FollowCase& c, std::ostream* os)
{
    *os << c.name;
}

class CameraFollow : public testing::TestWithParam<FollowCase> {};

TEST_P(CameraFollow, EyeSitsOneUnitBehindTheFollowedPosition)
{
    const FollowCase& c = GetParam();
    Camera camera = squareCamera();
    const glm::vec3 position{1, 2, 3};
    camera.followTransform(Transform{c.rotation, position, glm::vec3{1}});
    expectView(camera, position, c.forward, c.up);
    // The focus is the followed point itself, not the eye one unit behind it.
    expectNear(camera.focus().position, position);
}

// Each forward and up is the rotation applied to +z and +y: noseDown turns 90 degrees about x,
// which takes +z to -y and +y to +z.
INSTANTIATE_TEST_SUITE_P(
    Rotations, CameraFollow,
    testing::Values(
        FollowCase{"identity", glm::mat4{1}, {0, 0, 1}, {0, 1, 0}},
        FollowCase{"turnedAround", glm::rotate(glm::mat4{1}, glm::pi<float>(), {0, 1, 0}), {0, 0, -1}, {0, 1, 0}},
        FollowCase{"noseDown", glm::rotate(glm::mat4{1}, glm::half_pi<float>(), {1, 0, 0}), {0, -1, 0}, {0, 0, 1}},
        FollowCase{"rolledRight", glm::rotate(glm::mat4{1}, glm::half_pi<float>(), {0, 0, 1}), {0, 0, 1}, {-1, 0, 0}}),
    [](const auto& caseInfo) { return std::string{caseInfo.param.name}; });

struct DebugCase {
    const char* name;
    PlayerInput input;
    glm::vec3 movement;
    glm::vec3 forward;
    glm::vec3 up;
};

static void PrintTo(const DebugCase& c, std::ostream* os)
{
    *os << c.name;
}

class CameraDebug : public testing::TestWithParam<DebugCase> {};

TEST_P(CameraDebug, TurnsAndMovesByOneInputStep)
{
    const DebugCase& c = GetParam();
    Camera camera = squareCamera();
    const glm::vec3 start{5, 0, 0};
    camera.followTransform(Transform{glm::mat4{1}, start, glm::vec3{1}});
    camera.applyDebugInput(c.input);
    expectNear(camera.focus().position, start + c.movement);
    expectView(camera, start + c.movement, c.forward, c.up);
    EXPECT_EQ(camera.focus().rotation, glm::mat4{1}); // the debug camera keeps its own angles
}

// Every step lasts 16 ms, which scales the movement but not the turn: pitch and yaw are radians
// added whole. A yaw of -pi/2 swings forward from +z to -x, and a positive pitch raises it.
static PlayerInput input(float strafe, float thrust, float lift, double pitch, double yaw)
{
    return PlayerInput{strafe, thrust, lift, pitch, yaw, 16.0f};
}

// At yaw 0 the free camera looks along +z and its right is -x; 16 ms move 0.16 units.
INSTANTIATE_TEST_SUITE_P(
    Inputs, CameraDebug,
    testing::Values(
        DebugCase{"thrust", input(0, 1, 0, 0, 0), {0, 0, 0.16f}, {0, 0, 1}, {0, 1, 0}},
        DebugCase{"strafeRight", input(1, 0, 0, 0, 0), {-0.16f, 0, 0}, {0, 0, 1}, {0, 1, 0}},
        DebugCase{"liftDown", input(0, 0, -1, 0, 0), {0, -0.16f, 0}, {0, 0, 1}, {0, 1, 0}},
        DebugCase{"diagonalNotNormalised", input(1, 1, 1, 0, 0), {-0.16f, 0.16f, 0.16f}, {0, 0, 1}, {0, 1, 0}},
        DebugCase{"turnRightOnly", input(0, 0, 0, 0, -glm::half_pi<double>()), {0, 0, 0}, {-1, 0, 0}, {0, 1, 0}},
        DebugCase{"tiltUpOnly",
                  input(0, 0, 0, glm::half_pi<double>() / 2, 0),
                  {0, 0, 0},
                  {0, glm::root_two<float>() / 2, glm::root_two<float>() / 2},
                  {0, glm::root_two<float>() / 2, -glm::root_two<float>() / 2}},
        DebugCase{"pitchPastVerticalTurnsUpsideDown",
                  input(0, 0, 0, glm::pi<double>(), 0),
                  {0, 0, 0},
                  {0, 0, -1},
                  {0, -1, 0}}),
    [](const auto& caseInfo) { return std::string{caseInfo.param.name}; });

TEST(Camera, DebugAnglesAccumulateAcrossSteps)
{
    Camera camera = squareCamera();
    // 0.75 and 0.25 are exact in binary, so the three additions bring no rounding error.
    for (int step = 0; step < 3; ++step)
        camera.applyDebugInput(input(0, 0, 0, 0.75, -0.25));
    EXPECT_DOUBLE_EQ(camera.debugPitch(), 2.25); // past pi/2: not clamped
    EXPECT_DOUBLE_EQ(camera.debugYaw(), -0.75);
}

// Switching to the free camera while chasing the flyer (heading pi, nose a little down) keeps the
// view where it was; the first small turn moves it by that turn only.
TEST(Camera, FreeFlightStartsFromTheChaseView)
{
    Camera camera = squareCamera();
    const glm::mat4 heading = glm::rotate(glm::mat4{1.0f}, glm::pi<float>(), glm::vec3{0, 1, 0});
    // glm::rotate multiplies on the right, so the pitch is about the flyer's own x axis, before
    // the heading. Forward becomes about (0, -0.296, -0.955).
    const glm::mat4 rotation = glm::rotate(heading, 0.3f, glm::vec3{1, 0, 0}); // nose down
    camera.followTransform(Transform{rotation, {3, 4, 5}, glm::vec3{1}});
    const glm::vec3 forward{rotation * glm::vec4{0, 0, 1, 0}};

    // The angles must come from the chase view before the input is applied: a view rebuilt from
    // yaw 0 and pitch 0 would look along +z, nearly opposite to this heading.
    camera.beginFreeFlight();
    camera.applyDebugInput(PlayerInput{}); // no keys, no motion: the view is rebuilt from the angles
    expectNear(toView(camera, glm::vec3{3, 4, 5}), {0, 0, -1});
    expectNear(toView(camera, glm::vec3{3, 4, 5} + forward), {0, 0, -2});
}
