/*
 * Checks the generated cube, sphere and cylinders without a GL context, on the mesh data alone.
 * Each shape is a table row that runs through two tests: one compares counts and bounding box, the
 * other walks the triangles to check winding and normals. A separate test looks at the cylinder's
 * texture seam.
 */
#include "render/resources/PrimitiveGeometry.h"

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include <functional>

namespace {

struct ShapeCase {
    const char* name;
    // Called inside each test, so a generator that fails does so there and not while the table is
    // built.
    std::function<MeshData()> make;
    std::size_t vertices;
    std::size_t indices;
    glm::vec3 halfExtent; // of the bounding box, centred on the origin
};

// Lets GoogleTest print the case by name; it finds this through the argument's namespace.
void PrintTo(const ShapeCase& c, std::ostream* os)
{
    *os << c.name;
}

class Shape : public testing::TestWithParam<ShapeCase> {};

} // namespace

TEST_P(Shape, HasItsCountsAndExtent)
{
    const ShapeCase& c = GetParam();
    const MeshData mesh = c.make();
    EXPECT_EQ(mesh.positions.size(), c.vertices);
    EXPECT_EQ(mesh.normals.size(), c.vertices);
    EXPECT_EQ(mesh.uvs.size(), c.vertices);
    ASSERT_EQ(mesh.indices.size(), c.indices);

    // Starting from 0 is enough because the box is expected to surround the origin: each low is
    // negative and each high positive.
    glm::vec3 low{0}, high{0};
    for (const glm::vec3& p : mesh.positions) {
        low = glm::min(low, p);
        high = glm::max(high, p);
    }
    for (int axis = 0; axis < 3; ++axis) {
        EXPECT_NEAR(high[axis], c.halfExtent[axis], 1e-5f) << "axis " << axis;
        EXPECT_NEAR(low[axis], -c.halfExtent[axis], 1e-5f) << "axis " << axis;
    }
}

// Front faces are counter-clockwise seen from outside, and vertex normals agree with them.
TEST_P(Shape, FacesPointOutwards)
{
    // The order of a triangle's corners gives its normal by the cross product, and for a convex
    // shape around the origin the centroid points outwards. On the cube's +x side the centroid has
    // x = 1, so a normal along +x gives a positive product and reversed corners a negative one. A
    // triangle without area gives 0 and fails too, so the sphere may have none at its poles.
    const MeshData mesh = GetParam().make();
    for (std::size_t t = 0; t < mesh.indices.size(); t += 3) {
        const std::uint32_t a = mesh.indices[t], b = mesh.indices[t + 1], c = mesh.indices[t + 2];
        ASSERT_LT(std::max({a, b, c}), mesh.positions.size()) << "triangle " << t / 3;
        const glm::vec3 pa = mesh.positions[a], pb = mesh.positions[b], pc = mesh.positions[c];
        const glm::vec3 face = glm::cross(pb - pa, pc - pa);
        const glm::vec3 centroid = (pa + pb + pc) / 3.0f;
        EXPECT_GT(glm::dot(face, centroid), 0.0f) << "triangle " << t / 3;
        // Only the same side is asked for, not equality: normals on a curved surface differ from
        // the flat face's.
        for (std::uint32_t vertex : {a, b, c})
            EXPECT_GT(glm::dot(face, mesh.normals[vertex]), 0.0f) << "triangle " << t / 3 << " vertex " << vertex;
    }
}

// The cube has 4 vertices for each of 6 sides, so that each corner can carry three normals, and 6
// x 2 x 3 = 36 indices. A cylinder's 144 indices are 48 triangles. The three cylinders share their
// counts and differ only in the axis that has the half length 2.
INSTANTIATE_TEST_SUITE_P(
    Generators, Shape,
    testing::Values(ShapeCase{"cube", [] { return createCubeGeometry(2, 4, 6); }, 24, 36, {1, 2, 3}},
                    ShapeCase{"sphere", [] { return createSphereGeometry(2); }, 169, 792, {2, 2, 2}},
                    ShapeCase{"cylinderY", [] { return createCylinderGeometry(4, 1); }, 54, 144, {1, 2, 1}},
                    ShapeCase{"cylinderX", [] { return createCylinderXGeometry(4, 1); }, 54, 144, {2, 1, 1}},
                    ShapeCase{"cylinderZ", [] { return createCylinderZGeometry(4, 1); }, 54, 144, {1, 1, 2}}),
    [](const auto& caseInfo) { return std::string{caseInfo.param.name}; });

TEST(PrimitiveGeometry, CylinderSideHasATextureSeam)
{
    // Columns are 4 vertices apart, so column 12 starts 48 after column 0. The doubled column lets
    // u reach 1 at the seam; with shared vertices the last strip would run back to u = 0 and
    // squeeze the whole picture into it.
    const MeshData mesh = createCylinderGeometry(1, 1);
    // column 0 and column 12 sit at the same place with u = 0 and u = 1
    EXPECT_LT(glm::distance(mesh.positions[3], mesh.positions[3 + 48]), 1e-5f);
    EXPECT_EQ(mesh.uvs[3], glm::vec2(0, 0));
    EXPECT_EQ(mesh.uvs[3 + 48], glm::vec2(1, 0));
    EXPECT_EQ(mesh.uvs[5 + 48], glm::vec2(1, 1));
}
