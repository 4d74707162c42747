// Times the game's real frame on this machine: the frame step the game runs (one simulation
// tick, the particle step and the whole render: world into the HDR target, particles at full
// spawn, bloom, HUD) at 800 x 800 at render scale 1, 0.5 and auto (with the scale auto settles
// on), next to the bloom passes alone, and the start-up from process
// start to the first swapped frame. Run under Xvfb from the repository root:
//   xvfb-run -a -s "-screen 0 1280x1024x24 -noreset" build/bench/frame_bench [frames]
#include "app/Game.h"
#include "app/InputDevice.h"
#include "app/LoadingMemory.h"
#include "app/SceneFilesAhead.h"
#include "app/SteadyClock.h"
#include "render/PassTimes.h"
#include "render/RenderState.h"
#include "render/resources/BloomPipeline.h"
#include "render/resources/ParticleEmitter.h"
#include "support/GlWindow.h"

#include <FreeImage.h>
#include <GL/glew.h>
#include <GLFW/glfw3.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iostream>
#include <unistd.h>
#include <vector>

namespace {

constexpr int size = 800;

// Full throttle in a turn, so the trails spawn at their busiest: W held, the cursor moved
// `pixels` every other frame (a wide turn) or every frame (a tight one).
class Turn : public InputDevice {
public:
    bool isPressed(int key) const override { return key == GLFW_KEY_W; }
    glm::dvec2 cursorPosition() const override { return cursor; }
    void nextFrame(double pixels, bool everyFrame) { cursor.x += (everyFrame || frames++ % 2) ? pixels : 0.0; }

private:
    glm::dvec2 cursor{0.0};
    int frames = 0;
};

// Enough frames for the automatic scale to climb from its lowest to 1.
constexpr int settlingFrames = 600;

// 900 ticks of thrust reach top speed; a tight circle keeps the flyer near the start.
constexpr int ticksToTopSpeed = 900;

// Seconds since this process was started by the kernel.
double secondsSinceProcessStart()
{
    std::ifstream statFile{"/proc/self/stat"};
    std::string field;
    for (int i = 0; i < 22 && statFile >> field; ++i) {}
    std::ifstream uptimeFile{"/proc/uptime"};
    double uptime = 0.0;
    uptimeFile >> uptime;
    return uptime - std::stod(field) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

struct Figures {
    double median;
    double p95;
};

// The GL time of each pass over `frames` frames drawn at the renderer's current scale, and the
// wall time of the swap that presents them. While the passes are timed the renderer's own frame
// timer rests, so the scale stays where it is.
void printPasses(Game& game, Turn& pilot, GLFWwindow* window, int frames)
{
    RenderState& renderState = *game.renderer();
    PassTimes passTimes;
    renderState.timePasses(&passTimes);
    std::vector<double> presentMs;
    for (int i = 0; i < frames; ++i) {
        pilot.nextFrame(4.0, false);
        game.step(pilot);
        renderState.render();
        glFinish();
        const std::int64_t start = steadyNowNs();
        glfwSwapBuffers(window);
        glFinish();
        presentMs.push_back(static_cast<double>(steadyNowNs() - start) / 1e6);
        passTimes.collect();
    }
    renderState.timePasses(nullptr);
    std::sort(presentMs.begin(), presentMs.end());
    std::printf("  passes at scale %.3f (median GL ms):", renderState.renderScale());
    for (const PassTimes::Median& pass : passTimes.medians())
        std::printf(" %s %.2f,", pass.pass.c_str(), pass.milliseconds);
    std::printf(" present (wall) %.2f\n", presentMs[presentMs.size() / 2]);
}

Figures timeFrames(int frames, const std::function<void()>& frame)
{
    std::vector<double> ms;
    for (int i = 0; i < frames; ++i) {
        const std::int64_t start = steadyNowNs();
        frame();
        glFinish();
        ms.push_back(static_cast<double>(steadyNowNs() - start) / 1e6);
    }
    std::sort(ms.begin(), ms.end());
    return {ms[ms.size() / 2], ms[std::min(ms.size() - 1, ms.size() * 95 / 100)]};
}

} // namespace

int main(int argc, char** argv)
{
    const int frames = argc > 1 ? std::max(10, std::atoi(argv[1])) : 120;
    const std::int64_t mainStart = steadyNowNs();
    const double beforeMain = secondsSinceProcessStart();
    keepFreedMemoryForReuse(); // loading as the game loads
    std::future<SceneFiles> sceneFiles = readSceneFilesAhead();

    std::cout.setstate(std::ios::failbit); // the game's console lines are not what we measure
    FreeImage_Initialise(FALSE);
    GLFWwindow* window = openGlWindow(size, size, "frame_bench", true);
    if (!window) {
        std::cerr << "frame_bench: no OpenGL 4.4 context (run it under Xvfb)\n";
        return 1;
    }
    glfwSwapInterval(0);
    {
        GameConfig config;
        config.view = ViewSettings{1.0471976f, size, size, 0.1f, 1000.0f, 1.0f};
        const SceneFiles files = sceneFiles.get();
        Game game{config, &files};
        RenderState& renderState = *game.renderer();

        // The frame on a clock that advances one tick per frame, as at 60 frames a second:
        // every frame runs exactly one tick whatever it costs here.
        Turn pilot;
        std::int64_t clockNs = 0;
        const auto frame = [&] {
            pilot.nextFrame(4.0, false);
            game.frame(pilot, clockNs);
            clockNs += 1'000'000'000 / GameState::ticksPerSecond + 1;
            glfwSwapBuffers(window);
            glfwPollEvents();
        };
        frame();
        glFinish();
        const double startup = beforeMain + static_cast<double>(steadyNowNs() - mainStart) / 1e9;

        // Reach top speed first, without drawing.
        for (int tick = 0; tick < ticksToTopSpeed; ++tick) {
            pilot.nextFrame(20.0, true);
            game.step(pilot);
        }
        printPasses(game, pilot, window, frames);
        const Figures full = timeFrames(frames, frame);
        const Figures bloom = timeFrames(frames, [&] { renderState.bloom().render(); });
        renderState.setRenderScale(0.5f);
        const Figures half = timeFrames(frames, frame);
        // Auto: the scale is chosen from the measured GL work to hold 60 frames a second; the
        // first frames find it (it climbs a step at most every half second), the figures are
        // taken once it has settled.
        renderState.holdFrameTime(1000.0f / 60.0f);
        timeFrames(std::max(frames, settlingFrames), frame);
        const Figures automatic = timeFrames(frames, frame);
        const float settled = renderState.renderScale();
        printPasses(game, pilot, window, frames);

        std::cout.clear();
        std::printf("frame at %dx%d over %d frames: median %.1f ms, p95 %.1f ms\n", size, size, frames, full.median,
                    full.p95);
        std::printf("bloom passes alone:           median %.1f ms, p95 %.1f ms\n", bloom.median, bloom.p95);
        std::printf("frame / bloom (median):       %.2f\n", full.median / bloom.median);
        std::printf("frame at scale 0.5:           median %.1f ms, p95 %.1f ms\n", half.median, half.p95);
        std::printf("frame at scale auto:          median %.1f ms, p95 %.1f ms, settled at scale %.3f\n",
                    automatic.median, automatic.p95, settled);
        std::printf("particles spawned in the last frame: %d\n", renderState.trails().particleCount());
        std::printf("start-up to first swapped frame: %.3f s\n", startup);
    }
    glfwTerminate();
    FreeImage_DeInitialise();
    return 0;
}
