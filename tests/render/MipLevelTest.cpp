#include "render/resources/MipLevel.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct HalvingCase {
    const char* name;
    int width, height, channels;
    std::size_t rowBytes;
    std::vector<unsigned char> texels; // rows bottom first, each rowBytes long
    MipLevel expected;
};

void PrintTo(const HalvingCase& c, std::ostream* os)
{
    *os << c.name;
}

class Halving : public testing::TestWithParam<HalvingCase> {};

} // namespace

TEST_P(Halving, AveragesPairsOfPairs)
{
    const HalvingCase& c = GetParam();
    const MipLevel next = halveLevel(c.texels.data(), c.width, c.height, c.rowBytes, c.channels);
    EXPECT_EQ(next.width, c.expected.width);
    EXPECT_EQ(next.height, c.expected.height);
    EXPECT_EQ(next.texels, c.expected.texels);
}

// Each row's pair is averaged first, then the two results, rounding halves up each time: 0, 1, 0, 0
// gives 1 where the rounded mean of the four would give 0 (what the GPU's blit does).
INSTANTIATE_TEST_SUITE_P(
    Levels, Halving,
    testing::Values(
        HalvingCase{"square", 2, 2, 1, 2, {1, 2, 3, 4}, {1, 1, {3}}},
        HalvingCase{"roundsUpTwice", 2, 2, 1, 2, {0, 1, 0, 0}, {1, 1, {1}}},
        HalvingCase{"channelsApart", 2, 2, 3, 6, {0, 10, 200, 2, 20, 100, 4, 30, 0, 6, 40, 50}, {1, 1, {3, 25, 88}}},
        // Rows padded to 4 bytes as the image loader keeps them: the padding (255) is never read.
        HalvingCase{"paddedRows",
                    2,
                    2,
                    3,
                    8,
                    {10, 20, 30, 12, 22, 32, 255, 255, 14, 24, 34, 16, 26, 36, 255, 255},
                    {1, 1, {13, 23, 33}}},
        HalvingCase{"oneRow", 4, 1, 1, 4, {10, 20, 30, 41}, {2, 1, {15, 36}}},
        HalvingCase{"oneColumn", 1, 4, 1, 1, {10, 20, 30, 41}, {1, 2, {15, 36}}},
        HalvingCase{"wide", 4, 2, 1, 4, {0, 4, 8, 12, 2, 6, 10, 14}, {2, 1, {3, 11}}},
        HalvingCase{"smallest", 1, 1, 4, 4, {1, 2, 3, 4}, {1, 1, {1, 2, 3, 4}}}),
    [](const auto& caseInfo) { return std::string{caseInfo.param.name}; });

TEST(MipLevel, HalvesExactlyOnlyPowersOfTwo)
{
    EXPECT_TRUE(halvesExactly(1, 1));
    EXPECT_TRUE(halvesExactly(2048, 1024));
    EXPECT_TRUE(halvesExactly(1, 256));
    EXPECT_FALSE(halvesExactly(3, 2));
    EXPECT_FALSE(halvesExactly(256, 96));
    EXPECT_FALSE(halvesExactly(0, 4));
}
