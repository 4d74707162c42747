#include "app/LoadingMemory.h"

#include <cstdlib>
#include <vector>

#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace {

constexpr int largestHeapBlock = 32 << 20; // the most glibc takes from a heap
constexpr int keptFreeSpace = 128 << 20;
constexpr std::size_t blockSize = 8 << 20;
constexpr std::size_t pageSize = 4096;

} // namespace

void keepFreedMemoryForReuse()
{
#ifdef __GLIBC__
    mallopt(M_ARENA_MAX, 1);
    mallopt(M_MMAP_THRESHOLD, largestHeapBlock);
    mallopt(M_TRIM_THRESHOLD, keptFreeSpace);
#endif
}

// In blocks the heap can take, written through a volatile pointer so that no write is left out.
void touchMemoryAhead(std::size_t bytes)
{
    std::vector<void*> blocks;
    for (std::size_t done = 0; done < bytes; done += blockSize) {
        void* block = std::malloc(blockSize);
        if (!block)
            break;
        volatile char* bytesOfBlock = static_cast<char*>(block);
        for (std::size_t offset = 0; offset < blockSize; offset += pageSize)
            bytesOfBlock[offset] = 0;
        blocks.push_back(block);
    }
    for (void* block : blocks)
        std::free(block);
}
