#pragma once

#include "messaging/MessageBase.h"

#include <functional>
#include <memory>
#include <vector>

// Queue-and-deliver bus: messages posted at any time wait until notify() hands each of them,
// oldest first, to every subscriber in subscription order.
class MessageBus {
public:
    using Subscriber = std::function<void(std::shared_ptr<MessageBase>)>;

    void post(std::shared_ptr<MessageBase> message);
    void subscribe(Subscriber subscriber);

    // Message-major delivery; messages posted by receivers meanwhile are delivered in the same
    // call. The queue is empty afterwards.
    void notify();

    std::size_t queuedCount() const { return queue.size(); }
    // Empties the queue without delivering it: the messages, oldest first, to post again later.
    std::vector<std::shared_ptr<MessageBase>> takeQueued();

private:
    std::vector<std::shared_ptr<MessageBase>> queue;
    std::vector<Subscriber> subscribers;
};
