// Renders one frame of the game with the ghost of the best run beside the flyer and saves it as a
// PNG: a first run flown by the autopilot becomes the best run, and a second, flown a little later
// and less sharply, is drawn at the moment a split shows.

#include "app/Game.h"
#include "app/PilotHand.h"
#include "game/CourseFile.h"
#include "render/RenderState.h"
#include "render/SceneFiles.h"
#include "support/GlWindow.h"

#include <FreeImage.h>
#include <GL/glew.h>
#include <GLFW/glfw3.h>

#include <cstdlib>
#include <iostream>
#include <numbers>
#include <optional>
#include <string>
#include <vector>

namespace {

constexpr int width = 800;
constexpr int height = 500;
constexpr float fieldOfView = 60.0f * std::numbers::pi_v<float> / 180.0f;

// The standard course as the game reads it from its file.
GameConfig shotConfig()
{
    GameConfig config;
    config.view = ViewSettings{fieldOfView, width, height, 0.1f, 1000.0f, 1.0f};
    std::string error;
    if (std::optional<Course> course = readCourseFile("assets/courses/standard.toml", error))
        config.courses = {std::move(*course)};
    else
        std::cerr << error << "\n";
    return config;
}

// The game as it runs in its window, stepped tick by tick by the autopilot's hand; its lines go to
// the tool's console, between the tool's own.
struct Shot {
    Shot() : files{readSceneFiles()}, game{shotConfig(), std::cout, &files} {}

    // One tick, with or without the hand on the controls.
    void tick(bool steer, double maxPixels)
    {
        if (steer)
            hand.steer(maxPixels);
        else
            hand.letGo();
        game.step(hand);
    }

    SceneFiles files;
    Game game;
    PilotHand hand{&game.bus(), game.state().player()};
};

bool savePng(const std::string& path)
{
    std::vector<BYTE> pixels(static_cast<std::size_t>(width) * height * 3);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glReadPixels(0, 0, width, height, GL_BGR, GL_UNSIGNED_BYTE, pixels.data());
    FIBITMAP* image = FreeImage_ConvertFromRawBits(pixels.data(), width, height, width * 3, 24, FI_RGBA_RED_MASK,
                                                   FI_RGBA_GREEN_MASK, FI_RGBA_BLUE_MASK, FALSE);
    const bool saved = image && FreeImage_Save(FIF_PNG, image, path.c_str(), PNG_DEFAULT);
    if (image)
        FreeImage_Unload(image);
    return saved;
}

} // namespace

// ghostshot [png] [ticks before steering] [rings to pass] [largest cursor step] [ticks after the ring]
int main(int argc, char** argv)
{
    const std::string path = argc > 1 ? argv[1] : "docs/ghost.png";
    const int dawdle = argc > 2 ? std::atoi(argv[2]) : 2;
    const int ringsToPass = argc > 3 ? std::atoi(argv[3]) : 1;
    const double sluggish = argc > 4 ? std::atof(argv[4]) : 30.0;
    const int ticksAfterRing = argc > 5 ? std::atoi(argv[5]) : 10;
    GLFWwindow* window = openGlWindow(width, height, "ghostshot");
    if (!window) {
        std::cerr << "ghostshot: no OpenGL 4.4 window\n";
        return 1;
    }
    FreeImage_Initialise(FALSE);
    bool saved = false;
    {
        Shot scene;
        int firstRunTicks = 0;
        for (; scene.game.state().bestSeconds() == 0.0f; ++firstRunTicks)
            scene.tick(true, Autopilot::maxPixelsPerTick);
        std::cout << "The autopilot's run: " << firstRunTicks << " ticks, " << scene.game.state().bestSeconds()
                  << " s\n";
        // The second run: a late start and a slower hand, drawn a little after the chosen ring,
        // while its split shows.
        for (int tick = 1; tick < 5000 && scene.game.state().targetRingIndex() < ringsToPass; ++tick)
            scene.tick(tick > dawdle, sluggish);
        for (int tick = 0; tick < ticksAfterRing; ++tick)
            scene.tick(true, sluggish);
        scene.game.draw();
        saved = savePng(path);
    }
    FreeImage_DeInitialise();
    glfwTerminate();
    if (!saved) {
        std::cerr << "ghostshot: could not save '" << path << "'\n";
        return 1;
    }
    std::cout << "Saved " << path << "\n";
    return 0;
}
