/*
 * Appends delivered messages to one vector in arrival order, which can then be read back as text
 * lines, filtered by kind, or emptied between two phases of a test. The text comes from a static
 * helper that needs only the message, so it also works without a recorder. The vector shares
 * ownership of the messages instead of copying them: they stay alive while recorded, and text made
 * later shows their contents at that moment.
 */
#pragma once

#include "messaging/ActorUpdate.h"
#include "messaging/IMessageBus.h"
#include "messaging/Message.h"
#include "messaging/ModelChange.h"
#include "messaging/RingPassed.h"
#include "messaging/RunResult.h"
#include "messaging/RunStart.h"
#include "messaging/TargetRing.h"

#include <memory>
#include <sstream>
#include <string>
#include <vector>

// Subscribes after the game state, where the renderer would, and keeps every message it is
// handed. describe() turns a message into a short line so tests can compare whole sequences.
class BusRecorder : public IMessageBus {
public:
    explicit BusRecorder(MessageBus* messageBus) : IMessageBus{messageBus} {}

    void onNotify(std::shared_ptr<MessageBase> message) override { messages.push_back(std::move(message)); }

    // "ActorUpdate <id> <model>[ debug]", "ModelChange <id> <model>", "BestTime <seconds>",
    // "RingPassed <ring>", "TargetRing <ring>", "RunStarted <why>", "RunFinished[ new best]", or
    // the bare kind.
    static std::string describe(const std::shared_ptr<MessageBase>& message)
    {
        std::ostringstream line;
        // The kind selects the payload type, so each case must ask payloadOf for its own kind.
        switch (message->type) {
        case MessageType::ActorUpdate: {
            const ActorUpdate& actor = payloadOf<MessageType::ActorUpdate>(message);
            // An actor with id 7, model "ring" and showDebug set gives "ActorUpdate 7 ring debug";
            // without the flag the line ends after the model.
            line << "ActorUpdate " << actor.id.value << ' ' << actor.modelName << (actor.showDebug ? " debug" : "");
            break;
        }
        case MessageType::ModelChange: {
            const ModelChange& change = payloadOf<MessageType::ModelChange>(message);
            line << "ModelChange " << change.actorId << ' ' << change.modelName;
            break;
        }
        // Default stream formatting keeps six significant digits of a floating-point value, so
        // 83.456789 reads 83.4568 and smaller differences vanish from the line.
        case MessageType::BestTime: line << "BestTime " << payloadOf<MessageType::BestTime>(message); break;
        case MessageType::SplitTime: line << "SplitTime " << payloadOf<MessageType::SplitTime>(message); break;
        case MessageType::RingPassed: line << "RingPassed " << payloadOf<MessageType::RingPassed>(message).ring; break;
        case MessageType::TargetRing: line << "TargetRing " << payloadOf<MessageType::TargetRing>(message).ring; break;
        // Kinds written bare leave their payload out, so two such messages with different contents
        // give equal lines.
        case MessageType::CurrentTime: line << "CurrentTime"; break;
        case MessageType::CameraTransform: line << "CameraTransform"; break;
        case MessageType::PlayerUpdate: line << "PlayerUpdate"; break;
        case MessageType::PlayerInput: line << "PlayerInput"; break;
        case MessageType::PlayMode: line << "PlayMode"; break;
        case MessageType::Reset: line << "Reset"; break;
        case MessageType::RunStarted: line << "RunStarted " << whyOf(message); break;
        case MessageType::RunFinished:
            line << "RunFinished" << (payloadOf<MessageType::RunFinished>(message).newBest ? " new best" : "");
            break;
        case MessageType::GhostMoved: line << "GhostMoved"; break;
        case MessageType::MedalTarget: line << "MedalTarget"; break;
        case MessageType::GhostRemoved: line << "GhostRemoved"; break;
        case MessageType::ReplayKey: line << "ReplayKey"; break;
        case MessageType::ReplayStatus: line << "ReplayStatus"; break;
        case MessageType::CameraCut: line << "CameraCut"; break;
        // A kind without a case is told apart by its enum number, which shifts if enumerators are
        // inserted before it.
        default: line << "kind " << static_cast<int>(message->type); break;
        }
        return line.str();
    }

    // Precondition: the message is a RunStarted, as its payload is read as a RunStart.
    static const char* whyOf(const std::shared_ptr<MessageBase>& message)
    {
        switch (payloadOf<MessageType::RunStarted>(message)) {
        case RunStart::CourseStart: return "CourseStart";
        case RunStart::Reset: return "Reset";
        case RunStart::Finish: return "Finish";
        case RunStart::Replay: return "Replay";
        }
        // Reached only by a value that matches none of the cases.
        return "?";
    }

    std::vector<std::string> descriptions() const
    {
        std::vector<std::string> lines;
        for (const auto& message : messages)
            lines.push_back(describe(message));
        return lines;
    }

    // Messages of one kind, oldest first.
    std::vector<std::shared_ptr<MessageBase>> ofKind(MessageType type) const
    {
        // Holds further shared pointers to the recorded messages, so the result outlasts clear();
        // empty when the kind never came.
        std::vector<std::shared_ptr<MessageBase>> found;
        for (const auto& message : messages)
            if (message->type == type)
                found.push_back(message);
        return found;
    }

    void clear() { messages.clear(); }

    // Public, so tests can also read or index the messages directly.
    std::vector<std::shared_ptr<MessageBase>> messages;
};
