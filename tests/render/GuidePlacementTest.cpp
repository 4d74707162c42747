#include "render/GuidePlacement.h"

#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <ostream>
#include <string>

namespace {

constexpr float pi = std::numbers::pi_v<float>;
constexpr float margin = 40.0f; // pixels

struct Placement {
    const char* name;
    glm::vec3 target;
    glm::vec3 lookingAlong; // from the eye at the origin, y up
    glm::vec2 window;       // pixels
    bool inView;
    glm::vec2 point; // the arrow's tip, pixels from the bottom left
    float angle;     // radians counter-clockwise from +x
};

void PrintTo(const Placement& placement, std::ostream* out)
{
    *out << placement.name;
}

class GuidePlacementCase : public testing::TestWithParam<Placement> {};

// A 60 degree lens at the origin; the tip stays `margin` inside the window's edge.
TEST_P(GuidePlacementCase, PointsFromTheEdgeTowardTheTarget)
{
    const Placement& expected = GetParam();
    const glm::mat4 view = glm::lookAt(glm::vec3{0.0f}, expected.lookingAlong, glm::vec3{0.0f, 1.0f, 0.0f});
    const glm::mat4 projection = glm::perspective(pi / 3.0f, expected.window.x / expected.window.y, 0.1f, 1000.0f);
    const GuidePlacement placed = guidePlacementOf(expected.target, view, projection, expected.window, margin);
    ASSERT_EQ(placed.inView, expected.inView);
    if (expected.inView)
        return;
    EXPECT_NEAR(placed.point.x, expected.point.x, 1e-3f);
    EXPECT_NEAR(placed.point.y, expected.point.y, 1e-3f);
    EXPECT_NEAR(placed.angle, expected.angle, 1e-5f);
}

constexpr glm::vec3 ahead{0.0f, 0.0f, -1.0f};
constexpr glm::vec2 square{800.0f, 800.0f};

INSTANTIATE_TEST_SUITE_P(
    Cases, GuidePlacementCase,
    testing::Values(
        Placement{"InFront", {0.0f, 0.0f, -10.0f}, ahead, square, true, {}, 0.0f},
        Placement{"InFrontOffCentre", {4.0f, -3.0f, -10.0f}, ahead, square, true, {}, 0.0f},
        Placement{"Left", {-50.0f, 0.0f, -10.0f}, ahead, square, false, {40.0f, 400.0f}, pi},
        Placement{"Right", {50.0f, 0.0f, -10.0f}, ahead, square, false, {760.0f, 400.0f}, 0.0f},
        Placement{"Above", {0.0f, 50.0f, -10.0f}, ahead, square, false, {400.0f, 760.0f}, pi / 2.0f},
        Placement{"Below", {0.0f, -50.0f, -10.0f}, ahead, square, false, {400.0f, 40.0f}, -pi / 2.0f},
        // twice as far left as down: the left edge, 180 pixels below the middle
        Placement{
            "LeftAndBelow", {-50.0f, -25.0f, -10.0f}, ahead, square, false, {40.0f, 220.0f}, std::atan2(-1.0f, -2.0f)},
        Placement{"LeftInAWideWindow", {-50.0f, 0.0f, -10.0f}, ahead, {800.0f, 400.0f}, false, {40.0f, 200.0f}, pi},
        // Exactly abeam: neither in front nor behind.
        Placement{"AbeamOfATurnedCamera", {0.0f, 0.0f, -10.0f}, {1.0f, 0.0f, 0.0f}, square, false, {40.0f, 400.0f}, pi},
        Placement{"ExactlyBehind", {0.0f, 0.0f, 10.0f}, ahead, square, false, {400.0f, 40.0f}, -pi / 2.0f},
        // Behind, the side is kept: a projection through the eye would put these on the other side.
        Placement{"BehindLeft", {-5.0f, 0.0f, 10.0f}, ahead, square, false, {40.0f, 400.0f}, pi},
        Placement{"BehindAboveRight", {5.0f, 5.0f, 10.0f}, ahead, square, false, {760.0f, 760.0f}, pi / 4.0f}),
    [](const testing::TestParamInfo<Placement>& placed) { return std::string{placed.param.name}; });

} // namespace
