/*
 * Passes bytes in memory to code that wants a path. The objects of one process share a folder,
 * made when the first of them is constructed, and each write replaces the file's whole content
 * before returning its path.
 */
#include "ScratchFile.h"

#include <fstream>
#include <string>
#include <unistd.h>

namespace {

std::filesystem::path scratchFolder()
{
    static const std::filesystem::path folder = [] {
        const std::filesystem::path shm{"/dev/shm"};
        const std::filesystem::path base =
            std::filesystem::is_directory(shm) ? shm : std::filesystem::temp_directory_path();
        // The process id keeps fuzzers running side by side out of each other's files.
        const std::filesystem::path made = base / ("vovu5-fuzz-" + std::to_string(::getpid()));
        std::filesystem::create_directories(made);
        return made;
    }();
    return folder;
}

} // namespace

ScratchFile::ScratchFile(const std::string& name) : path_{scratchFolder() / name} {}

ScratchFile::~ScratchFile()
{
    // The error_code overloads report failure without throwing, which a destructor must not do.
    std::error_code ignored;
    std::filesystem::remove(path_, ignored);
    std::filesystem::remove(path_.parent_path(), ignored); // only once it is empty
}

const std::filesystem::path& ScratchFile::write(const std::uint8_t* data, std::size_t size)
{
    // The temporary stream is closed at the end of this statement, so the bytes are in the file
    // before a loader opens it.
    std::ofstream{path_, std::ios::binary | std::ios::trunc}.write(reinterpret_cast<const char*>(data),
                                                                   static_cast<std::streamsize>(size));
    return path_;
}

void ScratchFile::remove() const
{
    std::error_code ignored;
    std::filesystem::remove(path_, ignored);
}
