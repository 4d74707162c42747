#pragma once

#include "audio/SoundCue.h"
#include "messaging/MessageBase.h"

#include <memory>
#include <optional>

// Which cue an event of the race calls for, if any: the race says what happened, so the choice
// needs nothing of the messages before.
class CuePicker {
public:
    // RingPassed: a chime (a distinct one for the last ring). SplitTime: rising when ahead (below
    // zero), falling when behind or level. RunFinished with a new best time or a better medal: the
    // fanfare. A run started by a reset: the whoosh. Anything else: none.
    std::optional<SoundCue> cueFor(const std::shared_ptr<MessageBase>& message) const;
};
