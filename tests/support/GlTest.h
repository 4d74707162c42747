#pragma once

#include <gtest/gtest.h>

// Fixture of a GL test: the process's hidden context is current before the test, and the test
// leaves no GL error behind (checked after the test body, whatever it asserted). A fixture's own
// GL set-up and tear-down go in setUpGl() and tearDownGl(), which run only with the context.
class GlTest : public testing::Test {
protected:
    virtual void setUpGl() {}
    virtual void tearDownGl() {}

    void SetUp() final;
    void TearDown() final;
};
