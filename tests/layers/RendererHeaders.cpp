// Compiled with the renderer's include roots only: the renderer sees its own headers and
// messaging's.
#include "messaging/ActorUpdateData.h"
#include "render/RenderState.h"
#include "render/SceneMirror.h"
#include "render/Trails.h"
