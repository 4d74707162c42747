#pragma once

#include "messaging/Medal.h"

// The medals of a course, at fixed steps over its author's time: author at or below it, gold
// within 5 % over it, silver within 25 %, bronze within 70 %.
namespace medals {

// The slowest time, seconds, that still wins `medal` (not None).
float timeFor(Medal medal, float authorSeconds);
// The best medal a run of `seconds` wins.
Medal wonBy(float seconds, float authorSeconds);
// The medal after `won`, None after the author's.
Medal next(Medal won);

} // namespace medals
