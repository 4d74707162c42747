#pragma once

#include "messaging/MessageBase.h"

#include <cassert>
#include <memory>
#include <type_traits>
#include <utility>

template <typename T>
class Message : public MessageBase {
public:
    Message(MessageType kind, T value) : MessageBase{kind}, payload{std::move(value)} {}

    T payload;
};

// Builds a message of the kind in one allocation with its count, ready to post:
// makeMessage<MessageType::BestTime>(1.5f). The payload's type is the kind's (see PayloadOf).
template <MessageType kind>
requires(!std::is_void_v<Payload<kind>>) std::shared_ptr<MessageBase> makeMessage(Payload<kind> payload)
{
    return std::make_shared<Message<Payload<kind>>>(kind, std::move(payload));
}

// A message of a kind that carries nothing: makeMessage<MessageType::Reset>().
template <MessageType kind>
requires std::is_void_v<Payload<kind>> std::shared_ptr<MessageBase> makeMessage()
{
    return std::make_shared<MessageBase>(kind);
}

// The same for a kind chosen at run time (a key binding); the kind must carry nothing.
inline std::shared_ptr<MessageBase> makeMessage(MessageType type)
{
    assert(!carriesPayload(type) && "a kind with a payload posted without one");
    return std::make_shared<MessageBase>(type);
}

// The payload of a message of the kind: payloadOf<MessageType::BestTime>(message). The message's
// own kind must be that kind.
template <MessageType kind>
requires(!std::is_void_v<Payload<kind>>) const Payload<kind>& payloadOf(const std::shared_ptr<MessageBase>& message)
{
    assert(message->type == kind && "payload read for a kind other than the message's");
    assert(dynamic_cast<const Message<Payload<kind>>*>(message.get()) &&
           "payload read as a type other than the one posted");
    return static_cast<const Message<Payload<kind>>*>(message.get())->payload;
}
