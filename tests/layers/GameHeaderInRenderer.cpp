// Compiled with the renderer's include roots only: a game header must not be found there.
#include "game/Actor.h"
