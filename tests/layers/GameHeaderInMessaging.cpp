// Compiled with messaging's include root only: neither the game nor the renderer is found there.
#include "game/Actor.h"
#include "render/Trails.h"
