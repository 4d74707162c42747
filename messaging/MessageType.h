#pragma once

#include <cstdint>

// Kinds of message on the bus. The numbers are part of the protocol between game and renderer.
enum class MessageType : std::uint16_t {
    PlayerInput = 0,         // PlayerInput
    ActorUpdate = 1,         // Actor, or Player once at start-up
    CameraTransform = 2,     // Transform
    ModelChange = 3,         // ModelChangeData
    ToggleDebugCamera = 4,   // no payload
    ToggleDebugGeometry = 5, // no payload
    ToggleHelp = 6,          // no payload
    CurrentTime = 7,         // float, seconds
    BestTime = 8,            // float, seconds
    Reset = 9,               // no payload
    PlayerUpdate = 10,       // std::shared_ptr<Player>
};
