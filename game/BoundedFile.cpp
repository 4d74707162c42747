/*
 * Reads a file whole after checking that it exists, is regular and keeps to the size bound,
 * reporting the first check that fails.
 */
#include "game/BoundedFile.h"

#include <fstream>
#include <sstream>
#include <system_error>

BoundedFile readBoundedFile(const std::filesystem::path& path, std::uintmax_t maxBytes)
{
    std::error_code code;
    if (!std::filesystem::exists(path, code))
        return {{}, BoundedFile::Fault::Missing};
    if (!std::filesystem::is_regular_file(path, code))
        return {{}, BoundedFile::Fault::NotAFile};
    // A size that cannot be told is left to the read.
    if (const std::uintmax_t size = std::filesystem::file_size(path, code); !code && size > maxBytes)
        return {{}, BoundedFile::Fault::TooLarge};
    std::ifstream file{path, std::ios::binary};
    std::ostringstream bytes;
    bytes << file.rdbuf();
    // Inserting an empty file sets the fail bit on `bytes`, not on `file`, so an empty file
    // returns no fault.
    if (!file)
        return {{}, BoundedFile::Fault::Unreadable};
    return {bytes.str(), BoundedFile::Fault::None};
}
