#pragma once

#include "audio/SoundCue.h"
#include "messaging/MessageBase.h"

#include <memory>
#include <optional>

// Which cue a message of the bus calls for, if any. Keeps what it needs to tell a new best time
// from the best time posted again at every restart.
class CuePicker {
public:
    // RingPassed: a chime (a distinct one for the last ring). SplitTime: rising when ahead (below
    // zero), falling when behind or level. BestTime after the last ring, lower than the best before
    // it (or the first): the fanfare. Reset: the whoosh. Anything else: none.
    std::optional<SoundCue> cueFor(const std::shared_ptr<MessageBase>& message);

private:
    std::optional<SoundCue> bestTimeCue(float seconds);

    float bestTime = 0.0f;    // seconds, 0 while there is none
    bool runFinished = false; // the last ring has been taken and its best time not yet posted
};
