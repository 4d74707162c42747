#pragma once

#include "messaging/MessageType.h"

// A message without payload; messages with one are Message<T>. Receivers read `type`
// and then view the object as the Message<T> that the kind implies.
class MessageBase {
public:
    explicit MessageBase(MessageType type) : type{type} {}

    MessageType type;
};
