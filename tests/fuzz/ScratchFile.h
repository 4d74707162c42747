#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>

// A file named `name` in a folder of this process's own (in memory where /dev/shm exists), for
// handing fuzzed bytes to loaders that read files. Rewritten by every write; removed at exit.
class ScratchFile {
public:
    explicit ScratchFile(const std::string& name);
    ~ScratchFile();
    ScratchFile(const ScratchFile&) = delete;
    ScratchFile& operator=(const ScratchFile&) = delete;

    const std::filesystem::path& write(const std::uint8_t* data, std::size_t size);
    void remove() const;
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};
