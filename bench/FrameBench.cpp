// Times the game's real frame on this machine: the frame step the game runs (one simulation
// tick, the particle step and the whole render: world into the HDR target, particles, bloom, HUD,
// guide) at 800 x 800, in two views, each with the help text hidden and shown:
// - the resting start view, the flyer on the start line with every ring in view;
// - in flight, at full throttle in a wide turn, the trails at their busiest;
// - replaying that flight from the chase camera (R ends the run, V replays it, scrubbed past the
//   climb to top speed): the same places drawn again, from a camera of the replay's own.
// For each it prints the frame at render scale 1 and at auto (with the scale auto settles on), and
// for both scales each pass's GL time with its draws and state changes per frame. Then the floor of
// a frame in flight (the world pass alone plus one full-resolution copy to the window) against the
// frame at scale 1, the bloom passes alone, the frame at scale 0.5 in flight, and the start-up from
// process start to the first swapped frame. Run under Xvfb from the repository root:
//   xvfb-run -a -s "-screen 0 1280x1024x24 -noreset" build/bench/frame_bench [frames]
#include "GlCalls.h"
#include "app/Game.h"
#include "app/InputDevice.h"
#include "app/LoadingMemory.h"
#include "app/SceneFilesAhead.h"
#include "app/SteadyClock.h"
#include "game/GameState.h"
#include "render/PassTimes.h"
#include "render/RenderState.h"
#include "render/resources/BloomPipeline.h"
#include "scene/Scene.h"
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
#include <optional>
#include <unistd.h>
#include <vector>

namespace {

constexpr int size = 800;

// The bench's hands: full throttle in a turn, so the trails spawn at their busiest (W held, the
// cursor moved `pixels` every other frame or every frame), or resting; and a key tapped for one
// frame.
class Pilot : public InputDevice {
public:
    bool isPressed(int key) const override
    {
        return (thrust && key == GLFW_KEY_W) || key == tapped || (key == held && key != GLFW_KEY_UNKNOWN);
    }
    glm::dvec2 cursorPosition() const override { return cursor; }
    void nextFrame(double pixels, bool everyFrame)
    {
        tapped = GLFW_KEY_UNKNOWN;
        if (thrust)
            cursor.x += (everyFrame || frames++ % 2) ? pixels : 0.0;
    }
    void tap(int key) { tapped = key; }
    void hold(int key) { held = key; }
    bool thrust = false;

private:
    glm::dvec2 cursor{0.0};
    int frames = 0;
    int tapped = GLFW_KEY_UNKNOWN;
    int held = GLFW_KEY_UNKNOWN;
};

// Enough frames for the automatic scale to fall from 1 and climb back to where it holds.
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

// The game under the bench's hands, a frame at a time on a clock that advances one tick per
// frame, as at 60 frames a second: every frame runs exactly one tick whatever it costs here.
class Bench {
public:
    Bench(Game& benchedGame, GLFWwindow* benchWindow, int framesPerFigure)
        : game{benchedGame}, renderState{*benchedGame.renderer()}, window{benchWindow}, frames{framesPerFigure}
    {
    }

    void frame()
    {
        pilot.nextFrame(4.0, false);
        game.frame(pilot, clockNs);
        clockNs += 1'000'000'000 / GameState::ticksPerSecond + 1;
        glfwSwapBuffers(window);
        glfwPollEvents();
    }

    // Full throttle in a tight circle, without drawing, until the flyer is at top speed.
    void reachTopSpeed()
    {
        pilot.thrust = true;
        for (int tick = 0; tick < ticksToTopSpeed; ++tick) {
            pilot.nextFrame(20.0, true);
            game.step(pilot);
        }
    }

    void showHelp(bool shown)
    {
        if (game.scene()->hud().isHelpShown() == shown)
            return;
        pilot.tap(GLFW_KEY_F3);
        game.step(pilot);
        pilot.nextFrame(0.0, false);
    }

    void tap(int key)
    {
        pilot.tap(key);
        game.step(pilot);
        pilot.nextFrame(0.0, false);
        game.step(pilot);
    }

    // R ends the run flown so far, V replays it, the hands off the controls, and Right held
    // scrubs past its climb to top speed: from there it shows what the flight's figures saw.
    void replayTheFlight()
    {
        pilot.thrust = false;
        tap(GLFW_KEY_R);
        tap(GLFW_KEY_V);
        pilot.hold(GLFW_KEY_RIGHT);
        for (int tick = 0; tick < ticksToTopSpeed / 4; ++tick)
            game.step(pilot);
        pilot.hold(GLFW_KEY_UNKNOWN);
    }

    // The view's figures at scale 1 and at auto, with its help hidden and shown.
    void printView(const char* view)
    {
        for (const bool help : {false, true}) {
            showHelp(help);
            std::printf("%s, help %s:\n", view, help ? "shown" : "hidden");
            renderState.setRenderScale(1.0f);
            printFrames("at scale 1", timeFrames(frames, [this] { frame(); }));
            printPasses();
            renderState.holdFrameTime(GameState::tickTime); // from 1 again
            timeFrames(std::max(frames, settlingFrames), [this] { frame(); });
            const Figures automatic = timeFrames(frames, [this] { frame(); });
            printFrames("at auto", automatic);
            printPasses();
            renderState.releaseFrameTime();
        }
        showHelp(false);
    }

    Figures timeFrame()
    {
        return timeFrames(frames, [this] { frame(); });
    }

    struct Floor {
        double worldMs;
        double copyMs;
        double frameMs; // the frames the world pass was timed in
        double floorMs() const { return worldMs + copyMs; }
    };

    // The least a frame of this view can cost, at scale 1: the world pass alone, as the GL times it
    // in the frames, plus one full-resolution copy of the scene's target to the window; and the
    // median of those same frames (with their passes timed), so that the two see the same flight.
    Floor floorAgainstFrames()
    {
        renderState.setRenderScale(1.0f);
        PassTimes passTimes;
        renderState.timePasses(&passTimes);
        const Figures whole = timeFrames(frames, [&] {
            frame();
            glFinish();
            passTimes.collect();
        });
        renderState.timePasses(nullptr);
        double world = 0.0;
        for (const PassTimes::Median& pass : passTimes.medians())
            if (pass.pass == "world")
                world = pass.milliseconds;
        const Figures copy = timeFrames(frames, [this] { copySceneToWindow(); });
        return {world, copy.median, whole.median};
    }

private:
    void printFrames(const char* what, Figures figures) const
    {
        std::printf("  frame %-11s median %5.1f ms, p95 %5.1f ms, scale %.3f\n", what, figures.median, figures.p95,
                    renderState.renderScale());
    }

    // The GL time of each pass and its calls per frame over `frames` frames drawn at the
    // renderer's current scale. While the passes are timed the renderer's own frame timer rests,
    // so the scale stays where it is.
    void printPasses()
    {
        PassTimes passTimes;
        renderState.timePasses(&passTimes);
        countGlCalls(&passTimes);
        takeGlCalls();
        for (int i = 0; i < frames; ++i) {
            frame();
            glFinish();
            passTimes.collect();
        }
        countGlCalls(nullptr);
        renderState.timePasses(nullptr);
        std::map<std::string, GlCalls> calls = takeGlCalls();
        std::printf("    %-18s %6s %6s %6s %7s %8s %8s %6s %7s\n", "pass", "GL ms", "CPU ms", "draws", "changes",
                    "programs", "textures", "arrays", "uploads");
        GlCalls total;
        for (const PassTimes::Median& pass : passTimes.medians()) {
            printCalls(pass.pass.c_str(), pass, calls[pass.pass]);
            total += calls[pass.pass];
        }
        total += calls["other"];
        printCalls("outside the passes", std::nullopt, calls["other"]);
        printCalls("the frame", std::nullopt, total);
    }

    void copySceneToWindow() const
    {
        renderState.sceneTarget().bind();
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
        glBlitFramebuffer(0, 0, size, size, 0, 0, size, size, GL_COLOR_BUFFER_BIT, GL_NEAREST);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
    }

    double perFrame(int count) const { return static_cast<double>(count) / frames; }

    // A pass's row: its median times, GL and CPU, when it has them, and its calls per frame.
    void printCalls(const char* pass, std::optional<PassTimes::Median> times, const GlCalls& calls) const
    {
        std::printf("    %-18s", pass);
        if (times)
            std::printf(" %6.2f %6.2f", times->milliseconds, times->cpuMilliseconds);
        else
            std::printf(" %13s", "");
        std::printf(" %6.0f %7.0f %8.0f %8.0f %6.0f %7.0f\n", perFrame(calls.draws), perFrame(calls.changes()),
                    perFrame(calls.programs), perFrame(calls.textures), perFrame(calls.vertexArrays),
                    perFrame(calls.uploads));
    }

    Game& game;
    RenderState& renderState;
    GLFWwindow* window;
    int frames;
    Pilot pilot;
    std::int64_t clockNs = 0;
};

} // namespace

int main(int argc, char** argv)
{
    const int frames = argc > 1 ? std::max(10, std::atoi(argv[1])) : 120;
    const std::int64_t mainStart = steadyNowNs();
    const double beforeMain = secondsSinceProcessStart();
    keepFreedMemoryForReuse(); // loading as the game loads
    std::future<SceneFiles> sceneFiles = readSceneFilesAhead();

    FreeImage_Initialise(FALSE);
    GLFWwindow* window = openGlWindow(size, size, "frame_bench", true);
    if (!window) {
        std::cerr << "frame_bench: no OpenGL 4.4 context (run it under Xvfb)\n";
        return 1;
    }
    glfwSwapInterval(0);
    {
        std::ostream unread{nullptr}; // the game's log is not what we measure
        GameConfig config;
        config.view = ViewSettings{1.0471976f, size, size, 0.1f, 1000.0f, 1.0f};
        const SceneFiles files = sceneFiles.get();
        Game game{config, unread, &files};
        RenderState& renderState = *game.renderer();
        Bench bench{game, window, frames};
        bench.frame();
        glFinish();
        const double startup = beforeMain + static_cast<double>(steadyNowNs() - mainStart) / 1e9;
        std::printf("800 x 800, %d frames a figure; GL calls per frame\n", frames);

        bench.printView("resting start view");
        bench.tap(GLFW_KEY_R); // the run the replay shows starts here
        bench.reachTopSpeed();
        bench.printView("in flight");
        const Bench::Floor least = bench.floorAgainstFrames();
        std::printf("floor at %dx%d in flight: median %.1f ms (world %.1f, copy %.1f); the frame at scale 1 in the "
                    "same frames: median %.1f ms, %.2f x the floor\n",
                    size, size, least.floorMs(), least.worldMs, least.copyMs, least.frameMs,
                    least.frameMs / least.floorMs());

        renderState.setRenderScale(1.0f);
        const Figures bloom = timeFrames(frames, [&] { renderState.bloom().render(); });
        renderState.setRenderScale(0.5f);
        const Figures half = bench.timeFrame();
        std::printf("bloom passes alone:           median %.1f ms, p95 %.1f ms\n", bloom.median, bloom.p95);
        std::printf("frame at scale 0.5 in flight: median %.1f ms, p95 %.1f ms\n", half.median, half.p95);
        std::printf("particles spawned in the last frame: %d\n", renderState.trails().particleCount());
        bench.replayTheFlight();
        bench.printView("replaying that flight");
        std::printf("start-up to first swapped frame: %.3f s\n", startup);
    }
    glfwTerminate();
    FreeImage_DeInitialise();
    return 0;
}
