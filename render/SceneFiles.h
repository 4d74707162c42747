#pragma once

#include "render/resources/ModelLoader.h"

// The files of the built-in scene that are read without a GL context: the flyer's, the ring's
// (both rings are made from it) and the sky dome's models. Reading them is a good part of the
// game's start-up, so the game reads them on a thread of its own while it opens the window.
struct SceneFiles {
    ModelFile pelorin;
    ModelFile ring;
    ModelFile skydome;
};

// Any thread; prints nothing (each file keeps what its import said, for when its model is made).
SceneFiles readSceneFiles();
