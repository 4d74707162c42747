/*
 * Hands bus deliveries to onNotify through a captured this, so a participant must outlive the last
 * notify().
 */
#include "messaging/IMessageBus.h"

#include "messaging/MessageBus.h"

IMessageBus::IMessageBus(MessageBus* messageBus) : bus{messageBus}
{
    bus->subscribe([this](std::shared_ptr<MessageBase> message) { onNotify(std::move(message)); });
}

void IMessageBus::post(std::shared_ptr<MessageBase> message)
{
    bus->post(std::move(message));
}
