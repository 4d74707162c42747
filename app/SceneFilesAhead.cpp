#include "app/SceneFilesAhead.h"

#include "app/LoadingMemory.h"

namespace {

// A little more than the sky's image and texture and the scene's and the bloom's targets take
// at 800 x 800 (about 40 MB). Measured: 32 MB leaves part of them to fresh pages, 64 MB keeps the
// renderer waiting for this thread.
constexpr std::size_t memoryTouchedAhead = 48 << 20;

SceneFiles readFilesThenTouchMemory()
{
    SceneFiles files = readSceneFiles();
    touchMemoryAhead(memoryTouchedAhead);
    return files;
}

} // namespace

std::future<SceneFiles> readSceneFilesAhead()
{
    return std::async(std::launch::async, readFilesThenTouchMemory);
}
