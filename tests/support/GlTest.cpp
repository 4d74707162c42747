/*
 * Brackets each test with context set-up and a final GL error check.
 */
#include "support/GlTest.h"

#include "support/GlContext.h"

#include <GLFW/glfw3.h>

void GlTest::SetUp()
{
    requireGlContext();
    // A failed ASSERT returns only from requireGlContext(), so the failure must be checked here.
    if (!HasFatalFailure())
        setUpGl();
}

void GlTest::TearDown()
{
    if (glfwGetCurrentContext() == nullptr)
        return; // SetUp failed already and said why
    tearDownGl();
    EXPECT_EQ(glGetError(), GL_NO_ERROR) << "the test left a GL error behind";
}
