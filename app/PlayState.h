#pragma once

class MessageBus;

// What the game is doing: playing or paused, flown from the chase camera or the free camera. This
// is the one place that changes it, and each change is posted (Pause, Resume, ToggleDebugCamera),
// so every participant hears it in the order it happened.
class PlayState {
public:
    bool isPaused() const { return paused; }
    bool isFreeCamera() const { return freeCamera; }

    // Each posts its change; pausing a paused game or resuming a running one posts nothing.
    void pause(MessageBus& bus);
    void resume(MessageBus& bus);
    void toggleFreeCamera(MessageBus& bus);

private:
    bool paused = false;
    bool freeCamera = false;
};
