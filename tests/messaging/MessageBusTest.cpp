/*
 * Checks the order in which MessageBus delivers queued messages, that it lets go of them
 * afterwards, and that payloads arrive unchanged; the last test covers the numbers UIDFactory
 * gives out. Messages are posted first and delivered by notify. The recorders of a test write to
 * one shared log, which therefore shows the order across subscribers as well as across messages.
 */
#include "messaging/MessageBus.h"
#include "messaging/IMessageBus.h"
#include "messaging/Message.h"
#include "messaging/UIDFactory.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Records "<name>:<kind>" for every message it receives; optionally posts on a chosen kind.
class Recorder : public IMessageBus {
public:
    Recorder(MessageBus* messageBus, std::string recorderName, std::vector<std::string>* received)
        : IMessageBus{messageBus}, name{std::move(recorderName)}, log{received}
    {
    }

    void onNotify(std::shared_ptr<MessageBase> message) override
    {
        // Kinds are logged by enum value, so reordering MessageType changes the expected logs: 5
        // is CurrentTime, 6 BestTime, 7 Reset and 19 GhostRemoved.
        log->push_back(name + ":" + std::to_string(static_cast<int>(message->type)));
        // postOn must not be CurrentTime: each delivery would post another, and as these arrive in
        // the same call, notify would not end.
        if (message->type == postOn)
            post(makeMessage<MessageType::CurrentTime>(1.5f));
    }

    std::string name;
    // Not owned; the tests declare the log before the recorders, so it outlives them.
    std::vector<std::string>* log;
    // No test posts this kind, so a recorder posts nothing until postOn is set.
    MessageType postOn = MessageType{99};
};

TEST(MessageBus, DeliversMessageMajorInSubscriptionOrder)
{
    MessageBus bus;
    std::vector<std::string> log;
    Recorder game{&bus, "game", &log};
    Recorder render{&bus, "render", &log};

    bus.post(makeMessage<MessageType::GhostRemoved>());
    bus.post(makeMessage<MessageType::BestTime>(2.0f));
    bus.notify();

    EXPECT_EQ(log, (std::vector<std::string>{"game:19", "render:19", "game:6", "render:6"}));
    EXPECT_EQ(bus.queuedCount(), 0u);
}

TEST(MessageBus, MessagePostedDuringDeliveryArrivesInSameCallToEveryone)
{
    MessageBus bus;
    std::vector<std::string> log;
    Recorder game{&bus, "game", &log};
    Recorder render{&bus, "render", &log};
    game.postOn = MessageType::Reset;

    // Many messages so that appending during delivery reallocates the queue.
    bus.post(makeMessage<MessageType::Reset>());
    for (int i = 0; i < 40; ++i)
        bus.post(makeMessage<MessageType::GhostRemoved>());
    bus.notify();

    // One Reset, 40 GhostRemoved and the one posted during delivery make 42 messages, each logged
    // by two recorders; the last pair is at 82 and 83.
    ASSERT_EQ(log.size(), 2u * 42u);
    EXPECT_EQ(log[0], "game:7");
    EXPECT_EQ(log[1], "render:7");
    EXPECT_EQ(log[82], "game:5");   // the posted message comes after all that were queued,
    EXPECT_EQ(log[83], "render:5"); // and reaches the poster too
    EXPECT_EQ(bus.queuedCount(), 0u);
}

TEST(MessageBus, EmptyQueueDeliversNothingAndMessagesAreReleased)
{
    MessageBus bus;
    std::vector<std::string> log;
    Recorder game{&bus, "game", &log};
    bus.notify();
    EXPECT_TRUE(log.empty());

    auto message = makeMessage<MessageType::CurrentTime>(3.25f);
    std::weak_ptr<MessageBase> watch = message;
    // Moved, so that the test keeps no owner of its own; with a copy, watch could not expire.
    bus.post(std::move(message));
    bus.notify();
    EXPECT_TRUE(watch.expired());
}

TEST(MessageBus, PayloadsTravelUnchanged)
{
    MessageBus bus;
    float seen = 0.0f;
    bus.subscribe([&](std::shared_ptr<MessageBase> message) { seen = payloadOf<MessageType::BestTime>(message); });
    bus.post(makeMessage<MessageType::BestTime>(12.345f));
    bus.notify();
    // Exact comparison is right here, as the value is only carried and not computed with.
    EXPECT_EQ(seen, 12.345f);
}

TEST(UIDFactory, CountsFromZero)
{
    UIDFactory factory;
    EXPECT_EQ(factory.generate().value, 0);
    EXPECT_EQ(factory.generate().value, 1);
    EXPECT_EQ(factory.generate().value, 2);
}

} // namespace
