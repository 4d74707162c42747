#include "render/AssetPaths.h"
#include "render/resources/Material.h"
#include "render/resources/Model.h"
#include "render/resources/PrimitiveGeometry.h"

#include "SceneRig.h"
#include "support/GlContext.h"
#include "support/GlTest.h"
#include "support/NullLog.h"

#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

#include <optional>

namespace {

using Pixel = std::array<std::uint8_t, 4>;

class MeshDraw : public GlTest {
protected:
    void setUpGl() override
    {
        rig = std::make_unique<SceneRig>();
        target = std::make_unique<TestFramebuffer>(SceneRig::size, SceneRig::size);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }

    Pixel at(glm::vec3 world) const
    {
        const glm::ivec2 pixel = rig->pixelOf(world);
        return target->pixel(pixel.x, pixel.y);
    }

    std::shared_ptr<Material> white() const
    {
        return std::make_shared<Material>(&rig->colorPipeline, glm::vec3{1}, glm::vec3{0.2f, 0.65f, 0}, 8.0f);
    }

    std::unique_ptr<SceneRig> rig;
    std::unique_ptr<TestFramebuffer> target;
};

constexpr Pixel background{0, 0, 0, 255};

} // namespace

// Two instances of a cube, seen from above-front-right: each lands where the camera projects
// it, and faces turned to the light (+y, +z) are brighter than the one turned away (+x).
TEST_F(MeshDraw, CubeLandsWhereTheCameraSaysAndIsLit)
{
    rig->camera.followTransform(lookingAt({6.5f, 4, 8}, {1.5f, 0, 0}));
    Model cube{createCubeGeometry(1, 1, 1), white(), "cube"};
    cube.draw({glm::translate(glm::mat4{1}, {0, 0, 0}), glm::translate(glm::mat4{1}, {3, 0, 0})}, nullptr);

    for (float x : {0.0f, 3.0f}) {
        const Pixel front = at({x, 0, 0.5f}), top = at({x, 0.5f, 0}), right = at({x + 0.5f, 0, 0});
        EXPECT_GT(front[0], right[0] + 40) << "cube at x " << x;
        EXPECT_GT(top[0], right[0] + 40) << "cube at x " << x;
        EXPECT_GE(right[0], 45) << "ambient alone still shows the side away from the light";
        EXPECT_EQ(front[0], front[2]) << "white stays white";
        EXPECT_EQ(front[3], 255);
    }
    EXPECT_EQ(at({1.5f, 0, 0}), background) << "between the cubes";
    EXPECT_EQ(at({-2, 0, 0}), background) << "left of them";
    EXPECT_EQ(glGetError(), GL_NO_ERROR);
}

struct CullCase {
    const char* name;
    glm::vec3 eye;
    bool visible;
};

static void PrintTo(const CullCase& c, std::ostream* os)
{
    *os << c.name;
}

class MeshCulling : public MeshDraw, public testing::WithParamInterface<CullCase> {};

// A triangle facing +z is drawn from its front and culled from behind.
TEST_P(MeshCulling, BackFacesAreCulled)
{
    rig->camera.followTransform(lookingAt(GetParam().eye, {0, 0, 0}));
    const MeshData triangle{{{-1, -1, 0}, {1, -1, 0}, {0, 1, 0}}, {0, 1, 2}, {{0, 0, 1}, {0, 0, 1}, {0, 0, 1}}, {}};
    Model model{triangle, white(), "triangle"};
    model.draw({glm::mat4{1}}, nullptr);

    EXPECT_EQ(at({0, 0, 0}) != background, GetParam().visible);
    EXPECT_EQ(glGetError(), GL_NO_ERROR);
}

INSTANTIATE_TEST_SUITE_P(Sides, MeshCulling,
                         testing::Values(CullCase{"front", {0, 0, 3}, true}, CullCase{"back", {0, 0, -3}, false}),
                         [](const auto& caseInfo) { return std::string{caseInfo.param.name}; });

// Meshes [a, a, b] of one pipeline each, two instances: the pipeline is made current only where
// it changes, with the current pipeline threaded through all draws.
TEST_F(MeshDraw, ConsecutiveMeshesOfOnePipelineUseItOnce)
{
    int otherUses = 0;
    const Pipeline other{assetPaths::colorShaderVert, assetPaths::colorShaderFrag, nullLog(),
                         [&otherUses](const Pipeline*) { ++otherUses; }};
    const auto a = white();
    const auto b = std::make_shared<Material>(&other, glm::vec3{1}, glm::vec3{1, 0, 0}, 8.0f);
    const MeshData cube = createCubeGeometry(1, 1, 1);
    std::vector<Mesh> meshes;
    meshes.reserve(3);
    meshes.emplace_back(cube, a);
    meshes.emplace_back(cube, a);
    meshes.emplace_back(cube, b);
    Model model{std::move(meshes), "mixed"};

    rig->colorPipeline.use(); // in force from an earlier draw
    rig->colorUses = 0;
    EXPECT_EQ(model.draw({glm::mat4{1}, glm::mat4{1}}, &rig->colorPipeline), &other);
    EXPECT_EQ(rig->colorUses, 1) << "skipped for the first mesh, made current again after the other pipeline";
    EXPECT_EQ(otherUses, 2);
    EXPECT_EQ(glGetError(), GL_NO_ERROR);
}

// One owner per GL name: a moved mesh still draws, and deleting the moved-from one is harmless.
TEST_F(MeshDraw, MovedMeshKeepsDrawing)
{
    rig->camera.followTransform(lookingAt({0, 0, 5}, {0, 0, 0}));
    std::optional<Mesh> moved;
    {
        Mesh source{createCubeGeometry(1, 1, 1), white()};
        moved.emplace(std::move(source));
        EXPECT_EQ(source.drawnIndexCount(), 0u);
    } // the moved-from mesh goes first and must delete nothing
    moved->draw(glm::mat4{1}, nullptr);
    EXPECT_NE(at({0, 0, 0.5f}), background);
    EXPECT_EQ(glGetError(), GL_NO_ERROR);
}
