// Compiled with the renderer's include roots only: the renderer sees its own headers, the scene's
// and messaging's.
#include "messaging/ActorUpdate.h"
#include "render/RenderState.h"
#include "render/Trails.h"
#include "scene/Scene.h"
