/*
 * Checks the camera's matrices by sending known points through them and comparing where they land.
 * Both the freshly built camera and the one following a transform go through expectView, which
 * pins down eye position, viewing direction and roll with three points.
 */
#include "scene/Camera.h"

#include "support/ExpectNear.h"

#include <glm/gtc/constants.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

namespace {

constexpr float tolerance = 1e-5f;

glm::vec3 toView(const Camera& camera, glm::vec3 world)
{
    return glm::vec3{camera.view() * glm::vec4{world, 1.0f}};
}

// The view looks from one unit behind `centre` along `forward`, with `up` on screen up.
void expectView(const Camera& camera, glm::vec3 centre, glm::vec3 forward, glm::vec3 up)
{
    // View space looks down negative z, so an eye one unit behind the centre sees it at z = -1.
    expectNear(toView(camera, centre), {0, 0, -1});
    expectNear(toView(camera, centre + forward), {0, 0, -2});
    // The difference of two points cancels the translation; without this check a camera rolled
    // about its viewing axis would pass.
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
    const glm::mat4& p = camera.projection();
    // The aspect is 800 / 600 = 4/3 and tan 45 degrees is 1, which gives 0.75.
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

    // Nothing has been followed yet, so the eye is at (0, 0, -1), facing positive z.
    expectView(camera, {0, 0, 0}, {0, 0, 1}, {0, 1, 0});
}

struct FollowCase {
    const char* name;
    glm::mat4 rotation;
    // World directions of the rotated +z and +y axes: noseDown turns +z into (0, -1, 0) and +y
    // into (0, 0, 1).
    glm::vec3 forward;
    glm::vec3 up;
};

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
    expectNear(camera.focus().position, position);
}

INSTANTIATE_TEST_SUITE_P(
    Rotations, CameraFollow,
    testing::Values(
        FollowCase{"identity", glm::mat4{1}, {0, 0, 1}, {0, 1, 0}},
        FollowCase{"turnedAround", glm::rotate(glm::mat4{1}, glm::pi<float>(), {0, 1, 0}), {0, 0, -1}, {0, 1, 0}},
        FollowCase{"noseDown", glm::rotate(glm::mat4{1}, glm::half_pi<float>(), {1, 0, 0}), {0, -1, 0}, {0, 0, 1}},
        FollowCase{"rolledRight", glm::rotate(glm::mat4{1}, glm::half_pi<float>(), {0, 0, 1}), {0, 0, 1}, {-1, 0, 0}}),
    [](const auto& caseInfo) { return std::string{caseInfo.param.name}; });
