#pragma once

#include <gtest/gtest.h>

// Fixture of a GL test: the process's hidden context is current before the test, and the test
// leaves no GL error behind (checked after the test body, whatever it asserted).
class GlTest : public testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
};
