#pragma once

#include <cstddef>

// While the game loads, the model importer, the image decoder and the GL driver allocate and
// free tens of MB: the importer's read buffers, decoded images, textures and render targets. The
// first write to a page of fresh memory costs far more than the memory itself on some machines
// (about 3 ms per MB measured on a virtual machine without a GPU, against next to nothing for a
// page used before), so loading runs faster when each allocation reuses what an earlier one freed.

// Keeps freed memory in the process for the next allocation: one heap for every thread, blocks
// up to 32 MB taken from it rather than mapped apart, and up to 128 MB of free space kept rather
// than handed back. Call first thing in main, before any thread starts. Does nothing where the C
// library is not glibc.
void keepFreedMemoryForReuse();

// Writes every page of `bytes` of fresh memory and frees it again, for later allocations to reuse.
// For a thread with time to spare while the game opens its window.
void touchMemoryAhead(std::size_t bytes);
