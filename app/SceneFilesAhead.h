#pragma once

#include "render/SceneFiles.h"

#include <future>

// Starts reading the built-in scene's files on a thread of their own, which then writes the
// memory the renderer's images, textures and targets will take (see LoadingMemory.h), all while
// the caller opens the window and makes the GL context. get() the files once the context exists.
std::future<SceneFiles> readSceneFilesAhead();
