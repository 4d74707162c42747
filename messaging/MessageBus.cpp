#include "messaging/MessageBus.h"

#include <utility>

void MessageBus::post(std::shared_ptr<MessageBase> message)
{
    queue.push_back(std::move(message));
}

void MessageBus::subscribe(Subscriber subscriber)
{
    subscribers.push_back(std::move(subscriber));
}

void MessageBus::notify()
{
    // Receivers may post while we deliver, which can move the queue's storage: index afresh
    // for every call and never hold a reference into the vector across one.
    for (std::size_t i = 0; i < queue.size(); ++i) {
        for (std::size_t j = 0; j < subscribers.size(); ++j) {
            std::shared_ptr<MessageBase> message = queue[i];
            subscribers[j](std::move(message));
        }
    }
    queue.clear();
}

std::vector<std::shared_ptr<MessageBase>> MessageBus::takeQueued()
{
    return std::exchange(queue, {});
}
