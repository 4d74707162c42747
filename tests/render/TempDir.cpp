/*
 * Provides a scratch directory deleted along with its object, and a change of the process-wide
 * working directory that is undone on destruction.
 */
#include "TempDir.h"

#include <cstdlib>
#include <fstream>
#include <stdexcept>

namespace {

std::filesystem::path makeTempDir()
{
    std::string pattern = (std::filesystem::temp_directory_path() / "vovu5-render-XXXXXX").string();
    // mkdtemp replaces the XXXXXX in place, so pattern afterwards holds the real path.
    if (!mkdtemp(pattern.data()))
        throw std::runtime_error{"mkdtemp failed"};
    return pattern;
}

} // namespace

TempDir::TempDir() : root{makeTempDir()} {}

TempDir::~TempDir()
{
    // With an error_code, a failed removal does not throw out of the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(root, ignored);
}

std::filesystem::path TempDir::write(const std::string& name, const std::string& content) const
{
    const std::filesystem::path path = root / name;
    // Lets name contain subdirectories.
    std::filesystem::create_directories(path.parent_path());
    std::ofstream{path, std::ios::binary} << content;
    return path;
}

WorkingDirectory::WorkingDirectory(const std::filesystem::path& directory) : previous{std::filesystem::current_path()}
{
    std::filesystem::current_path(directory);
}

WorkingDirectory::~WorkingDirectory()
{
    std::filesystem::current_path(previous);
}
