#pragma once

#include <array>
#include <cstddef>

// The short sounds the game plays once for an event of the race, each from its own file.
enum class SoundCue {
    RingChime,     // a ring that is not the last taken
    LastRingChime, // the last ring taken: the run is over
    Fanfare,       // the run just finished set a new best time
    SplitAhead,    // a rising tone: this run is ahead of the best run at the ring just passed
    SplitBehind,   // a falling tone: behind it
    Whoosh,        // the player restarted the run (R)
};

inline constexpr std::size_t soundCueCount = 6;

// Where the sounds are, from the working directory (the game's assets/ folder).
inline constexpr char soundFolder[] = "assets/sounds/";
// The looping sounds: wind and engine, following the flyer's speed; the ghost's hum.
inline constexpr char windFile[] = "wind.wav";
inline constexpr char ghostHumFile[] = "ghost.wav";
// Each cue's file, in the order of SoundCue.
inline constexpr std::array<const char*, soundCueCount> cueFiles{"chime.wav",       "last_chime.wav",   "fanfare.wav",
                                                                 "split_ahead.wav", "split_behind.wav", "whoosh.wav"};
