#include "audio/CuePicker.h"

#include "messaging/Message.h"
#include "messaging/RingPassedData.h"

std::optional<SoundCue> CuePicker::cueFor(const std::shared_ptr<MessageBase>& message)
{
    switch (message->type) {
    case MessageType::RingPassed: {
        const bool last = payloadOf<MessageType::RingPassed>(message).isLast();
        runFinished = runFinished || last;
        return last ? SoundCue::LastRingChime : SoundCue::RingChime;
    }
    case MessageType::SplitTime:
        return payloadOf<MessageType::SplitTime>(message) < 0.0f ? SoundCue::SplitAhead : SoundCue::SplitBehind;
    case MessageType::BestTime: return bestTimeCue(payloadOf<MessageType::BestTime>(message));
    case MessageType::Reset: return SoundCue::Whoosh;
    default: return std::nullopt;
    }
}

std::optional<SoundCue> CuePicker::bestTimeCue(float seconds)
{
    const bool newBest = runFinished && seconds > 0.0f && (bestTime == 0.0f || seconds < bestTime);
    runFinished = false;
    bestTime = seconds;
    return newBest ? std::optional{SoundCue::Fanfare} : std::nullopt;
}
