/*
 * Tries readBoundedFile on both sides of its size limit and on paths that hold no regular file.
 * Each test writes what it needs into the fixture's folder and looks at the fault returned, and at
 * the bytes where they matter.
 */
#include "game/BoundedFile.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

// A folder of the test process's own, removed with the fixture.
class BoundedFileTest : public testing::Test {
protected:
    BoundedFileTest() { std::filesystem::create_directories(folder); }
    ~BoundedFileTest() override { std::filesystem::remove_all(folder); }

    std::filesystem::path write(const std::string& name, const std::string& bytes) const
    {
        const std::filesystem::path path = folder / name;
        // The unnamed stream closes with this statement, so the file is complete when its path is
        // returned.
        std::ofstream{path, std::ios::binary} << bytes;
        return path;
    }

    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("vovu5-bounded-file-" + std::to_string(::getpid()));
};

TEST_F(BoundedFileTest, AFileUpToItsBoundIsReadWhole)
{
    // The explicit length keeps the zero byte and what follows; from the literal alone the string
    // would end after "ten".
    const std::string bytes{"ten\0bytes!", 10};
    const BoundedFile file = readBoundedFile(write("ten", bytes), 10);
    EXPECT_EQ(file.fault, BoundedFile::Fault::None);
    EXPECT_EQ(file.bytes, bytes);
    // The bound is inclusive even at zero: an empty file fits.
    EXPECT_EQ(readBoundedFile(write("empty", ""), 0).fault, BoundedFile::Fault::None);
}

TEST_F(BoundedFileTest, AByteOverTheBoundIsTooLargeAndNotRead)
{
    // Eleven characters against a bound of ten.
    const BoundedFile file = readBoundedFile(write("eleven", "eleven byte"), 10);
    EXPECT_EQ(file.fault, BoundedFile::Fault::TooLarge);
    EXPECT_TRUE(file.bytes.empty());
}

TEST_F(BoundedFileTest, NothingThereIsMissingAndAFolderIsNotAFile)
{
    EXPECT_EQ(readBoundedFile(folder / "none", 10).fault, BoundedFile::Fault::Missing);
    EXPECT_EQ(readBoundedFile(folder, 10).fault, BoundedFile::Fault::NotAFile);
}

} // namespace
