#include "render/RenderState.h"
#include "scene/Scene.h"

#include "SceneRig.h"
#include "messaging/Message.h"
#include "messaging/MessageBus.h"
#include "messaging/TargetRing.h"
#include "support/GlTest.h"
#include "support/NullLog.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <vector>

namespace {

constexpr int size = 64; // the test window's size

struct Pixel {
    int x;
    int y;
};

// A render state in the test window with an empty (black) scene, the camera at the origin looking
// down -z, told the target ring as the game tells it.
class GuideDraw : public GlTest {
protected:
    void start(bool guide)
    {
        ViewSettings view{1.0471976f, size, size, 0.1f, 1000.0f, 1.0f};
        view.guide = guide;
        renderer = std::make_unique<RenderState>(view, readSceneFiles(), nullLog());
        scene = std::make_unique<Scene>(&bus, view, renderer->modelNames(), nullLog());
        bus.post(makeMessage<MessageType::CameraTransform>(lookingAt(glm::vec3{0.0f}, glm::vec3{0.0f, 0.0f, -1.0f})));
    }

    void target(glm::vec3 position) { bus.post(makeMessage<MessageType::TargetRing>(TargetRing{2, 17, position})); }

    // The window's pixels in the arrow's full green after a frame.
    std::vector<Pixel> greenPixels()
    {
        bus.notify();
        renderer->render(*scene);
        std::vector<std::array<std::uint8_t, 4>> rgba(size * size);
        glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
        glReadPixels(0, 0, size, size, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
        std::vector<Pixel> green;
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x) {
                const auto& p = rgba[static_cast<std::size_t>(y * size + x)];
                if (p[1] > 200 && p[0] < 60 && p[2] < 60)
                    green.push_back({x, y});
            }
        return green;
    }

    MessageBus bus;
    std::unique_ptr<RenderState> renderer;
    std::unique_ptr<Scene> scene;
};

// The arrow is GuideArrow::minLength (10 pixels) long in this small window, its tip as far inside
// the left edge, halfway up: every green pixel lies in the left third, around the middle row.
TEST_F(GuideDraw, ATargetOffToTheLeftPutsTheArrowAtTheLeftEdge)
{
    start(true);
    target(glm::vec3{-50.0f, 0.0f, -10.0f});
    const std::vector<Pixel> green = greenPixels();
    EXPECT_GT(green.size(), 20u) << "the arrow";
    for (const Pixel& p : green) {
        EXPECT_LE(p.x, 22) << p.x << ", " << p.y;
        EXPECT_NEAR(p.y, size / 2, 8) << p.x << ", " << p.y;
    }
    EXPECT_EQ(scene->hud().ringCountText(), "Ring 3/17");
}

// Behind the camera and to the left, the arrow stays on the left: it is never mirrored.
TEST_F(GuideDraw, ATargetBehindAndLeftKeepsTheArrowOnTheLeft)
{
    start(true);
    target(glm::vec3{-5.0f, 0.0f, 10.0f});
    const std::vector<Pixel> green = greenPixels();
    EXPECT_GT(green.size(), 20u) << "the arrow";
    for (const Pixel& p : green)
        EXPECT_LE(p.x, 22) << p.x << ", " << p.y;
}

TEST_F(GuideDraw, ATargetInViewHasNoArrow)
{
    start(true);
    target(glm::vec3{1.0f, 1.0f, -10.0f});
    EXPECT_TRUE(greenPixels().empty());
    EXPECT_EQ(scene->hud().ringCountText(), "Ring 3/17");
}

// With the camera turned toward it (the free camera, say), the same target lies ahead: no arrow.
TEST_F(GuideDraw, TheArrowFollowsTheCamera)
{
    start(true);
    target(glm::vec3{-50.0f, 0.0f, -10.0f});
    ASSERT_FALSE(greenPixels().empty());
    bus.post(makeMessage<MessageType::CameraTransform>(lookingAt(glm::vec3{0.0f}, glm::vec3{-5.0f, 0.0f, -1.0f})));
    EXPECT_TRUE(greenPixels().empty());
}

TEST_F(GuideDraw, WithoutTheGuideNeitherArrowNorCountShows)
{
    start(false);
    target(glm::vec3{-50.0f, 0.0f, -10.0f});
    EXPECT_FALSE(renderer->showsGuide());
    EXPECT_TRUE(greenPixels().empty());
    EXPECT_EQ(scene->hud().ringCountText(), "");
}

} // namespace
