#pragma once

#include "messaging/MessageType.h"

// A message without payload; messages with one are Message<T>. Receivers read `type`
// and then view the object as the Message<T> that the kind implies. Polymorphic so that a
// read as the wrong Message<T> is caught: by the assertion in payloadOf and by the sanitizer
// build's check of every downcast.
class MessageBase {
public:
    explicit MessageBase(MessageType kind) : type{kind} {}
    virtual ~MessageBase() = default;
    MessageBase(const MessageBase&) = default;
    MessageBase& operator=(const MessageBase&) = default;

    MessageType type;
};
