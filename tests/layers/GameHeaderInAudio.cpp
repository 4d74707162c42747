// Compiled with the sound's include roots only: a game header must not be found there.
#include "audio/SoundSystem.h"
#include "game/Actor.h"
