#include "app/PlayState.h"

#include "messaging/Message.h"
#include "messaging/MessageBus.h"

void PlayState::pause(MessageBus& bus)
{
    if (paused)
        return;
    paused = true;
    bus.post(makeMessage<MessageType::Pause>());
}

void PlayState::resume(MessageBus& bus)
{
    if (!paused)
        return;
    paused = false;
    bus.post(makeMessage<MessageType::Resume>());
}

void PlayState::toggleFreeCamera(MessageBus& bus)
{
    freeCamera = !freeCamera;
    bus.post(makeMessage<MessageType::ToggleDebugCamera>());
}
