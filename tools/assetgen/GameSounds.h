#pragma once

#include "Synth.h"

#include <vector>

namespace assetgen {

// One of the game's sounds and the file it goes to under assets/sounds/ (the names the game's
// audio/SoundCue.h reads).
struct GameSound {
    const char* file;
    Samples samples;
};

// Wind and engine (a 2 s loop: a low hum of harmonics of 110 Hz under gusting filtered noise); the
// ghost's hum (a 1 s loop, two soft tones with a tremolo); the ring chime (a bell at E6), the last
// ring's chime (E6 then B6 then E7), the fanfare of a new best time (C5 E5 G5 C6, the last held),
// the split tones (rising 440 to 880 Hz when ahead, falling 660 to 330 Hz when behind) and the
// whoosh of a restart (noise whose brightness swells and fades). Loops hold a whole number of
// every tone's periods, so their ends meet without a click.
std::vector<GameSound> makeGameSounds();

} // namespace assetgen
