#include "render/RenderState.h"
#include "messaging/ActorUpdate.h"
#include "messaging/Message.h"
#include "messaging/MessageBus.h"
#include "messaging/ModelNames.h"
#include "messaging/PlayMode.h"
#include "messaging/PlayerUpdate.h"
#include "messaging/RunStart.h"
#include "render/PassTimes.h"
#include "render/SceneModel.h"
#include "render/resources/MaterialNames.h"
#include "render/resources/ParticleEmitter.h"
#include "scene/Scene.h"
#include "support/GlTest.h"

#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <sstream>

namespace {

constexpr int size = 64;                    // the test window's size
constexpr float tickTime = 1000.0f / 60.0f; // milliseconds, the game's tick
constexpr float topSpeed = 1.5f;            // units per tick, the game's flyer

// A render state as the game builds it, fed through its bus as the game state would feed it.
class RenderStateTest : public GlTest {
protected:
    void setUpGl() override
    {
        renderState = std::make_unique<RenderState>(view, readSceneFiles(), log);
        scene = std::make_unique<Scene>(&bus, view, renderState->modelNames(), log);
        startupOutput = log.str();
    }

    template <MessageType kind>
    void deliver(Payload<kind> payload)
    {
        bus.post(makeMessage<kind>(std::move(payload)));
        bus.notify();
    }

    template <MessageType kind>
    void deliver()
    {
        bus.post(makeMessage<kind>());
        bus.notify();
    }

    const Model& model(const std::string& name) const { return *renderState->models().at(name); }
    const ModelInstances& instances(const std::string& name) const { return scene->world().instances(name); }

    static ActorUpdate actorAt(int id, std::string modelName, glm::vec3 position)
    {
        ActorUpdate actor{.id = UID{id}, .modelName = std::move(modelName)};
        actor.transform.position = position;
        return actor;
    }

    // The flyer at a place, heading along +Z (its pitch axis is -X), at a speed in units per tick.
    static PlayerUpdate flyerAt(glm::vec3 position, float speed)
    {
        return PlayerUpdate{position, {0, 0, 1}, {-1, 0, 0}, speed, topSpeed};
    }

    static constexpr ViewSettings view{1.0471976f, size, size, 0.1f, 1000.0f, 1.0f};
    MessageBus bus;
    std::ostringstream log;
    std::unique_ptr<RenderState> renderState;
    std::unique_ptr<Scene> scene;
    std::string startupOutput; // what building the render state said on its log
};

TEST_F(RenderStateTest, BuildsEveryResourceQuietlyAndStartsWithAnEmptyScene)
{
    for (const char* name :
         {modelNames::cube, modelNames::sphere, modelNames::cylinderX, modelNames::cylinderY, modelNames::cylinderZ,
          modelNames::pelorin, modelNames::greyRing, modelNames::greenRing, modelNames::skydome}) {
        ASSERT_EQ(renderState->models().count(name), 1u) << name;
        EXPECT_TRUE(instances(name).empty()) << name;
        EXPECT_FALSE(model(name).meshList().empty()) << name;
    }
    for (const char* name :
         {materialNames::grey, materialNames::green, materialNames::red, "pelorin_v2", materialNames::skydome})
        EXPECT_EQ(renderState->materials().count(name), 1u) << name;
    EXPECT_EQ(renderState->trails().particleEmitters().size(), 2u);
    EXPECT_EQ(startupOutput.find("rror"), std::string::npos) << startupOutput;
    EXPECT_EQ(startupOutput.find("Could not"), std::string::npos) << startupOutput;
    EXPECT_EQ(startupOutput.find("not complete"), std::string::npos) << startupOutput;
}

// One catalogue drives both the files read ahead and the scene: each file is read once, however
// many rows name it, and every row is a model made from its file with the row's material (or the
// texture named after the file).
TEST_F(RenderStateTest, EveryCatalogueRowIsAModelMadeFromItsFileReadOnce)
{
    const SceneFiles files = readSceneFiles();
    std::set<std::string> distinctFiles;
    for (const SceneModel& row : sceneModels) {
        distinctFiles.insert(row.file);
        ASSERT_EQ(renderState->models().count(row.name), 1u) << row.name;
        const ModelFile* file = files.find(row.file);
        ASSERT_NE(file, nullptr) << row.file;
        const Model& made = model(row.name);
        const std::string stem = std::filesystem::path{row.file}.stem().string();
        EXPECT_EQ(made.ownName(), stem) << row.name;
        ASSERT_EQ(made.meshList().size(), file->meshes.size()) << row.name;
        ASSERT_FALSE(made.meshList().empty()) << row.name;
        EXPECT_EQ(made.meshList().front().drawnIndexCount(), file->meshes.front().indices.size()) << row.name;
        const auto& material = renderState->materials().at(row.material ? row.material : stem);
        EXPECT_EQ(made.meshList().front().sharedMaterial(), material) << row.name;
    }
    EXPECT_EQ(files.fileCount(), distinctFiles.size());
    EXPECT_LT(files.fileCount(), std::size(sceneModels)) << "both rings are made from one file";
}

// Without files read ahead the scene reads each one as it makes its model: the same models, and
// the same log lines in the same order.
TEST_F(RenderStateTest, ASceneWithoutFilesReadAheadReadsThemItself)
{
    std::ostringstream readingLog;
    const RenderState reading{view, SceneFiles{}, readingLog};
    EXPECT_EQ(readingLog.str(), startupOutput);
    for (const SceneModel& row : sceneModels)
        EXPECT_EQ(reading.models().at(row.name)->meshList().size(), model(row.name).meshList().size()) << row.name;
}

struct EmitterCase {
    float speed;
    float lifeFactor;
};

class EmitterSources : public RenderStateTest, public testing::WithParamInterface<EmitterCase> {};

TEST_P(EmitterSources, SitBehindThePlayerOnEitherSide)
{
    deliver<MessageType::PlayerUpdate>(flyerAt({10, 20, 30}, GetParam().speed));
    renderState->followTick(*scene, 0.0f);
    scene->finishTick(); // the tick's updates aim the trails

    const ParticleEmitter& left = *renderState->trails().particleEmitters()[0];
    const ParticleEmitter& right = *renderState->trails().particleEmitters()[1];
    EXPECT_NEAR(glm::distance(left.position(), glm::vec3(9.7f, 20, 27.25f)), 0.0f, 1e-5f);
    EXPECT_NEAR(glm::distance(right.position(), glm::vec3(10.3f, 20, 27.25f)), 0.0f, 1e-5f);
    EXPECT_NEAR(left.velocity().z, GetParam().speed * 0.95f, 1e-6f);
    EXPECT_NEAR(left.lifeFactor(), GetParam().lifeFactor, 1e-6f);
    EXPECT_NEAR(right.lifeFactor(), GetParam().lifeFactor, 1e-6f);
}

INSTANTIATE_TEST_SUITE_P(Speeds, EmitterSources,
                         testing::Values(EmitterCase{0.0f, 0.4f}, EmitterCase{0.375f / 0.95f, 0.65f},
                                         EmitterCase{1.5f, 0.2f}));

// R while W is held: the flyer jumps from far along the course back to the start and flies on.
// The jump is no flight: that frame spawns no more sparks than a frame of normal flight.
TEST_F(RenderStateTest, AResetWhileAcceleratingSpawnsNoTrailAlongTheJump)
{
    const auto frameAt = [&](glm::vec3 position, float speed, bool runStarts = false) {
        renderState->startFrame();
        scene->startTick();
        if (runStarts)
            bus.post(makeMessage<MessageType::RunStarted>(RunStart::Reset));
        deliver<MessageType::PlayerUpdate>(flyerAt(position, speed));
        renderState->followTick(*scene, tickTime);
        scene->finishTick();
        return renderState->trails().particleCount();
    };
    frameAt({0, 0, 0}, 1.5f);
    const int normal = frameAt({0, 0, 1.5f}, 1.5f);
    ASSERT_EQ(normal, 2 * 17) << "1.5 units: 16 steps of 0.09375 plus the leading spark, per emitter";

    EXPECT_LE(frameAt({0, 0, 300.0f}, 2.0f / 600.0f, true), normal);
    EXPECT_EQ(frameAt({0, 0, 300.0f + 1.5f}, 1.5f), normal) << "the trail goes on from the new place";
}

TEST_F(RenderStateTest, AFrameShowsTheWorldThroughTheBloom)
{
    // Camera at the origin looking along +Z, the wooden cube ahead, the sky all around.
    deliver<MessageType::CameraTransform>(Transform{});
    deliver<MessageType::ActorUpdate>(actorAt(0, modelNames::cube, {0, 0, 10}));
    deliver<MessageType::ActorUpdate>(actorAt(1, modelNames::skydome, {0, 0, 0}));
    renderState->render(*scene);

    std::array<std::uint8_t, 4> centre{};
    std::array<std::uint8_t, 4> corner{};
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glReadPixels(size / 2, size / 2, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, centre.data());
    glReadPixels(1, size - 2, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, corner.data());
    EXPECT_GT(centre[0], centre[2]) << "wood is warmer than the sky";
    EXPECT_GT(int(corner[0]) + corner[1] + corner[2], 60) << "the sky fills the background";
    EXPECT_NE(centre, corner);
}

struct ScaleCase {
    const char* name;
    bool passesTimed;
    bool scaleDrops;
};

void PrintTo(const ScaleCase& scaleCase, std::ostream* out)
{
    *out << scaleCase.name;
}

class AutomaticScale : public RenderStateTest, public testing::WithParamInterface<ScaleCase> {};

// Asked to hold a frame time no frame can keep, the renderer times its own frames and lowers the
// scale after a few late ones; while a profiler times the passes, the frames are not timed and
// the scale stays.
TEST_P(AutomaticScale, FollowsTheFramesOwnTimeUnlessThePassesAreTimed)
{
    PassTimes passes;
    if (GetParam().passesTimed)
        renderState->timePasses(&passes);
    renderState->holdFrameTime(0.001f);
    for (int frame = 0; frame < 12; ++frame) {
        renderState->render(*scene);
        glFinish();
        passes.collect();
    }
    renderState->timePasses(nullptr);
    EXPECT_EQ(renderState->renderScale() < 1.0f, GetParam().scaleDrops);
    EXPECT_EQ(glGetError(), GL_NO_ERROR);
}

INSTANTIATE_TEST_SUITE_P(Timing, AutomaticScale,
                         testing::Values(ScaleCase{"Frames", false, true}, ScaleCase{"Passes", true, false}),
                         [](const auto& caseInfo) { return std::string{caseInfo.param.name}; });

// The camera at the origin looks along +Z; the wooden cube is 3 units wide, 10 ahead.
class BetweenTicks : public RenderStateTest {
protected:
    void setUpGl() override
    {
        RenderStateTest::setUpGl();
        deliver<MessageType::ActorUpdate>(actorAt(1, "skydome", {0, 0, 0}));
    }

    // Whether the wood covers the middle of the picture drawn `blend` of the way from the previous
    // tick to the newest.
    bool woodInTheMiddle(float blend)
    {
        renderState->render(*scene, blend);
        std::array<std::uint8_t, 4> centre{};
        glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
        glReadPixels(size / 2, size / 2, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, centre.data());
        return centre[0] > centre[2] + 20; // wood is warmer than the sky
    }

    void tick(glm::vec3 cube, glm::vec3 camera)
    {
        scene->startTick();
        deliver<MessageType::ActorUpdate>(actorAt(0, "cube", cube));
        Transform followed;
        followed.position = camera;
        deliver<MessageType::CameraTransform>(followed);
        renderState->followTick(*scene, 0.0f);
        scene->finishTick();
    }
};

TEST_F(BetweenTicks, InstancesAreDrawnBetweenTheirLastTwoTicks)
{
    tick({-3, 0, 10}, {0, 0, 0});
    EXPECT_FALSE(woodInTheMiddle(0.5f)) << "a new instance is drawn where it is";
    tick({3, 0, 10}, {0, 0, 0});
    EXPECT_TRUE(woodInTheMiddle(0.5f)) << "half-way from x = -3 to 3";
    EXPECT_FALSE(woodInTheMiddle(1.0f)) << "the newest tick";
    EXPECT_EQ(instances("cube").newest().at(UID{0})[3], glm::vec4(3, 0, 10, 1)) << "drawing changes no instance";
}

TEST_F(BetweenTicks, TheChaseCameraIsDrawnBetweenItsLastTwoTicks)
{
    tick({3, 0, 10}, {0, 0, 0});
    tick({3, 0, 10}, {6, 0, 0});
    EXPECT_TRUE(woodInTheMiddle(0.5f)) << "the camera half-way, at x = 3, faces the cube";
    EXPECT_EQ(scene->world().camera().focus().position, glm::vec3(6, 0, 0)) << "and is put back on the newest tick";
    EXPECT_FALSE(woodInTheMiddle(1.0f));

    deliver<MessageType::PlayMode>(PlayMode{.freeCamera = true});
    deliver<MessageType::PlayMode>(PlayMode{});
    tick({3, 0, 10}, {0, 0, 0});
    EXPECT_FALSE(woodInTheMiddle(0.5f)) << "after the free camera the chase camera starts where it is put";
}

} // namespace
