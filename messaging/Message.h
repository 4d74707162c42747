#pragma once

#include "messaging/MessageBase.h"

#include <cassert>
#include <memory>
#include <utility>

template <typename T>
class Message : public MessageBase {
public:
    Message(MessageType type, T payload) : MessageBase{type}, payload{std::move(payload)} {}

    T payload;
};

// Builds a message in one allocation with its count, ready to post.
template <typename T>
std::shared_ptr<MessageBase> makeMessage(MessageType type, T payload)
{
    return std::make_shared<Message<T>>(type, std::move(payload));
}

inline std::shared_ptr<MessageBase> makeMessage(MessageType type)
{
    return std::make_shared<MessageBase>(type);
}

// The payload of a message whose kind says it is a Message<T>.
template <typename T>
const T& payloadOf(const std::shared_ptr<MessageBase>& message)
{
    assert(dynamic_cast<const Message<T>*>(message.get()) && "payload read as a type other than the one posted");
    return static_cast<const Message<T>*>(message.get())->payload;
}
