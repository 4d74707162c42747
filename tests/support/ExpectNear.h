#pragma once

#include <glm/vec3.hpp>
#include <gtest/gtest.h>

// Each coordinate within `tolerance` of the expected one.
inline void expectNear(glm::vec3 actual, glm::vec3 expected, float tolerance = 1e-5f)
{
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}
