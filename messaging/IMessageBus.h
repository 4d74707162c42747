#pragma once

#include "messaging/MessageBase.h"

#include <memory>

class MessageBus;

// Base of every bus participant: subscribes on construction and receives through onNotify.
class IMessageBus {
public:
    explicit IMessageBus(MessageBus* messageBus);
    virtual ~IMessageBus() = default;

    IMessageBus(const IMessageBus&) = delete;
    IMessageBus& operator=(const IMessageBus&) = delete;

    virtual void onNotify(std::shared_ptr<MessageBase> message) = 0;

protected:
    void post(std::shared_ptr<MessageBase> message);

    MessageBus* bus; // not owned; outlives every participant
};
