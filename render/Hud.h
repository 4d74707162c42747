#pragma once

#include "render/HudKeys.h"

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include <memory>
#include <optional>
#include <string>
#include <vector>

class Font;
class Pipeline;
class UIDFactory;

// The text over the finished picture, at the window's full resolution: the times line at the
// bottom with the target ring's count beside it, the particle line at the top, the help lines
// under it, and the split time of the last ring centred above the times line; while the game is
// paused, a line in the middle saying so and naming the key that goes on. HUD lines are 2 % of the
// window's height.
class Hud {
public:
    // width and height in pixels; projection maps pixels (origin bottom-left) to clip space. Needs
    // a current GL context.
    Hud(UIDFactory& uidFactory, float width, float height, const glm::mat4& projection);
    ~Hud();

    // Draws every line with blending on; particleCount is the frame's spawned sparks.
    void draw(int particleCount);

    // The keys as they are bound: the help text's lines, the key that shows them and the one that
    // ends a pause. Until this is called, no help lines, F3 and P.
    void setKeyNames(const HudKeys& names) { keys = names; }

    void setPaused(bool isPausedNow) { paused = isPausedNow; }
    bool isPaused() const { return paused; }
    // "Paused: press P to go on"
    std::string pausedLine() const;

    // One simulation tick passed: the split counts down.
    void tick();
    // Shows a split (this run minus the best run, seconds) for splitTicks ticks.
    void showSplit(float seconds);
    void clearSplit();
    // The split shown now, or none.
    std::optional<float> shownSplit() const;
    static constexpr int splitTicks = 120; // two seconds of game time

    // The times line's values, in seconds (the best is 0 while there is none), and the help lines
    // on or off. The members keep the names the design gives them, so their accessors take others.
    void setCurrentTime(float seconds) { currentTime = seconds; }
    void setBestTime(float seconds) { bestTime = seconds; }
    void toggleHelp() { showHelp = !showHelp; }
    // The ring to fly through next, from 0, of ringCount: "Ring 3/17" for ring 2 of 17. Nothing
    // shows before the first.
    void setTargetRing(int ring, int ringCount);
    // The count as drawn, or "" while none shows.
    const std::string& ringCountText() const { return ringCount; }
    float currentSeconds() const { return currentTime; }
    float bestSeconds() const { return bestTime; }
    bool isHelpShown() const { return showHelp; }

private:
    float scale() const;
    void drawLines(int particleCount) const;
    void drawSplit();
    void drawRingCount(float timesLineWidth) const;
    void drawPaused();
    void drawCentred(const std::string& text, float y, const glm::vec3& color);

    std::shared_ptr<Pipeline> fontPipeline;
    std::shared_ptr<Font> font;
    float currentTime = 0.0f; // seconds
    float bestTime = 0.0f;    // seconds; 0 while there is none
    bool showHelp = false;
    std::string ringCount; // "Ring 3/17", or empty
    bool paused = false;
    HudKeys keys;
    glm::vec3 textColor{1.0f};
    glm::mat4 ortho;
    float windowWidth;      // pixels
    float windowHeight;     // pixels
    float split = 0.0f;     // seconds, negative when ahead of the best run
    int splitTicksLeft = 0; // ticks the split is still shown
};
