/*
 * Maps one message to at most one cue, using only its type and payload; no state is kept between
 * calls.
 */
#include "audio/CuePicker.h"

#include "messaging/Message.h"
#include "messaging/RingPassed.h"
#include "messaging/RunResult.h"
#include "messaging/RunStart.h"

std::optional<SoundCue> CuePicker::cueFor(const std::shared_ptr<MessageBase>& message) const
{
    switch (message->type) {
    case MessageType::RingPassed:
        return payloadOf<MessageType::RingPassed>(message).isLast() ? SoundCue::LastRingChime : SoundCue::RingChime;
    case MessageType::SplitTime:
        // A split of -0.3 gives SplitAhead; exactly 0.0 is not below zero and gives SplitBehind.
        return payloadOf<MessageType::SplitTime>(message) < 0.0f ? SoundCue::SplitAhead : SoundCue::SplitBehind;
    case MessageType::RunFinished: {
        const RunResult& result = payloadOf<MessageType::RunFinished>(message);
        // Either flag is enough, and both together still give a single fanfare.
        if (result.newBest || result.newMedal)
            return SoundCue::Fanfare;
        return std::nullopt;
    }
    case MessageType::RunStarted:
        if (payloadOf<MessageType::RunStarted>(message) == RunStart::Reset)
            return SoundCue::Whoosh;
        return std::nullopt;
    default: return std::nullopt;
    }
}
