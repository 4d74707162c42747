#include "render/RenderState.h"
#include "scene/Scene.h"

#include "SceneRig.h"
#include "messaging/ActorUpdate.h"
#include "messaging/Message.h"
#include "messaging/MessageBus.h"
#include "messaging/ModelChange.h"
#include "messaging/ModelNames.h"
#include "messaging/RunStart.h"
#include "render/resources/RenderTarget.h"
#include "support/GlTest.h"
#include "support/NullLog.h"

#include <glm/ext/matrix_transform.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

constexpr int size = 64; // the test window's size
constexpr int ringId = 1;
constexpr int ghostId = 2;
constexpr int playerId = 3;

// The scene image before bloom: linear colours, so blending can be checked as arithmetic.
using Picture = std::vector<glm::vec4>;

// A render state fed through its bus; the camera looks down -z from the origin at a grey ring
// 14 units away, the ghost (and, where a test wants it, the flyer) between.
class GhostDraw : public GlTest {
protected:
    void setUpGl() override
    {
        const ViewSettings view{1.0471976f, size, size, 0.1f, 1000.0f, 1.0f};
        renderer = std::make_unique<RenderState>(view, readSceneFiles(), nullLog());
        scene = std::make_unique<Scene>(&bus, view, renderer->modelNames(), nullLog());
        post<MessageType::CameraTransform>(lookingAt(glm::vec3{0.0f}, glm::vec3{0.0f, 0.0f, -1.0f}));
    }

    template <MessageType kind>
    void post(Payload<kind> payload)
    {
        bus.post(makeMessage<kind>(std::move(payload)));
    }

    // As the game shows them: the ghost in its own message, every other model by its actor.
    void show(int id, const std::string& model, glm::vec3 position)
    {
        ActorUpdate actor{.id = UID{id}, .modelName = model};
        // turned a little so that the flyer's body, not only its nose, faces the camera
        actor.transform.rotation = glm::rotate(glm::mat4{1.0f}, 0.6f, glm::vec3{0.3f, 1.0f, 0.0f});
        actor.transform.position = position;
        if (model == modelNames::greyRing)
            actor.transform.rotation = glm::mat4{1.0f};
        if (model == modelNames::ghost)
            post<MessageType::GhostMoved>(actor.transform);
        else
            post<MessageType::ActorUpdate>(actor);
    }

    void hide(int id, const std::string& model)
    {
        if (model == modelNames::ghost)
            bus.post(makeMessage(MessageType::GhostRemoved));
        else
            post<MessageType::ModelChange>(ModelChange{id, model});
    }

    Picture frame()
    {
        bus.notify();
        renderer->render(*scene);
        Picture picture(size * size);
        renderer->sceneTarget().bind();
        glReadPixels(0, 0, size, size, GL_RGBA, GL_FLOAT, picture.data());
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        return picture;
    }

    static float sum(glm::vec4 colour) { return colour.r + colour.g + colour.b; }

    MessageBus bus;
    std::unique_ptr<RenderState> renderer;
    std::unique_ptr<Scene> scene;
};

// Where the ghost covers the ring, the ring shows through: the pixel is the ghost's own (over the
// black background) plus the ring's, weakened by one or two ghost layers of 35 % opacity each.
// Where the ghost covers nothing, its pixels are its own, see-through over black; elsewhere the
// ring is drawn as without a ghost.
TEST_F(GhostDraw, TheRingShowsThroughTheGhost)
{
    show(ringId, modelNames::greyRing, glm::vec3{0.0f, 0.0f, -14.0f});
    show(ghostId, modelNames::ghost, glm::vec3{0.0f, -1.5f, -7.0f});
    const Picture both = frame();
    hide(ghostId, modelNames::ghost);
    const Picture ring = frame();
    show(ghostId, modelNames::ghost, glm::vec3{0.0f, -1.5f, -7.0f});
    hide(ringId, modelNames::greyRing);
    const Picture ghost = frame();

    std::vector<float> seenThrough; // the share of the ring that shows through each covered pixel
    int ghostOnly = 0;
    for (std::size_t i = 0; i < both.size(); ++i) {
        const bool hasRing = sum(ring[i]) > 0.0f;
        const bool hasGhost = sum(ghost[i]) > 0.0f;
        if (hasRing && hasGhost) {
            seenThrough.push_back(sum(both[i] - ghost[i]) / sum(ring[i]));
        } else if (hasGhost) {
            ++ghostOnly;
            EXPECT_EQ(glm::vec3{both[i]}, glm::vec3{ghost[i]}) << "pixel " << i;
        } else {
            EXPECT_EQ(glm::vec3{both[i]}, glm::vec3{ring[i]}) << "pixel " << i;
        }
    }
    ASSERT_GT(seenThrough.size(), 20u) << "the ghost covers part of the ring";
    EXPECT_GT(ghostOnly, 20);
    // Half-float storage rounds each colour to about 1/1000 of its size.
    for (float share : seenThrough) {
        EXPECT_GT(share, 0.65f * 0.65f - 0.01f);
        EXPECT_LT(share, 0.65f + 0.01f);
    }
    std::nth_element(seenThrough.begin(), seenThrough.begin() + seenThrough.size() / 2, seenThrough.end());
    EXPECT_NEAR(seenThrough[seenThrough.size() / 2], 0.65f, 0.01f) << "most pixels lie under one ghost layer";
}

// Behind the flyer, the ghost is hidden where the flyer is; in front of it, the flyer shows
// through. The frame leaves depth writes on for the clears of the next one.
TEST_F(GhostDraw, TheGhostNeverHidesTheFlyer)
{
    show(playerId, modelNames::pelorin, glm::vec3{0.0f, 0.0f, -9.0f});
    const Picture flyer = frame();
    show(ghostId, modelNames::ghost, glm::vec3{0.3f, 0.0f, -12.0f});
    const Picture ghostBehind = frame();
    int covered = 0;
    for (std::size_t i = 0; i < flyer.size(); ++i) {
        if (sum(flyer[i]) > 0.0f) {
            ++covered;
            EXPECT_EQ(glm::vec3{ghostBehind[i]}, glm::vec3{flyer[i]}) << "pixel " << i;
        }
    }
    EXPECT_GT(covered, 20);

    show(ghostId, modelNames::ghost, glm::vec3{0.3f, 0.0f, -6.0f});
    const Picture ghostInFront = frame();
    int tinted = 0;
    for (std::size_t i = 0; i < flyer.size(); ++i)
        if (sum(flyer[i]) > 0.0f && ghostInFront[i] != flyer[i]) {
            ++tinted;
            EXPECT_GT(sum(ghostInFront[i]), 0.4f * sum(flyer[i])) << "pixel " << i;
        }
    EXPECT_GT(tinted, 20);

    GLboolean depthWrites = GL_FALSE;
    glGetBooleanv(GL_DEPTH_WRITEMASK, &depthWrites);
    EXPECT_EQ(depthWrites, GL_TRUE);
}

// A split shows for two seconds of game time; a run started by R takes it away at once.
TEST_F(GhostDraw, ASplitShowsForOneHundredAndTwentyTicks)
{
    EXPECT_FALSE(scene->hud().shownSplit());
    post<MessageType::SplitTime>(-0.412f);
    bus.notify();
    for (int tick = 1; tick < HudValues::splitTicks; ++tick)
        scene->startTick();
    ASSERT_TRUE(scene->hud().shownSplit());
    EXPECT_EQ(*scene->hud().shownSplit(), -0.412f);
    renderer->render(*scene);
    scene->startTick();
    EXPECT_FALSE(scene->hud().shownSplit());

    post<MessageType::SplitTime>(0.137f);
    bus.notify();
    EXPECT_EQ(scene->hud().shownSplit(), 0.137f);
    bus.post(makeMessage<MessageType::RunStarted>(RunStart::Reset));
    bus.notify();
    EXPECT_FALSE(scene->hud().shownSplit());
}

} // namespace
