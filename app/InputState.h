#pragma once

#include <glm/vec2.hpp>

#include <array>
#include <optional>
#include <vector>

class InputDevice;
class MessageBus;

// The once-per-frame keyboard and mouse step: held keys and cursor motion become one
// PlayerInput message, F1/F2/F3/R/M post one message per press.
class InputState {
public:
    InputState();

    // Returns false when Escape is held: the game should close, and nothing else happens
    // in this frame.
    bool process(const InputDevice& device, MessageBus& bus, float frameTime);

private:
    void postPressEdges(const InputDevice& device, MessageBus& bus) const;
    void rememberKeys(const InputDevice& device);

    // The first reading is the reference: wherever the pointer starts, the first frame has no
    // motion and every run starts level.
    std::optional<glm::dvec2> lastCursor;
    static constexpr int keyCount = 349; // GLFW's highest key code plus one
    std::array<bool, keyCount> keyWasDown{};
    std::vector<int> watchedKeys;
};
