#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

// A whole file read into memory, unless it is larger than its bound: a file that large is not what
// the reader takes it for, and is not read at all.
struct BoundedFile {
    enum class Fault {
        None,
        Missing,    // nothing at the path
        NotAFile,   // a folder or another kind of entry
        TooLarge,   // more bytes than the bound
        Unreadable, // opening or reading it failed
    };

    std::string bytes; // the whole file; empty unless fault is None
    Fault fault = Fault::None;
};

// The file at `path` if it holds at most `maxBytes` bytes, else what stands in the way.
BoundedFile readBoundedFile(const std::filesystem::path& path, std::uintmax_t maxBytes);
