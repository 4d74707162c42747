// The game's bloom against the reference chain it replaces (ten blur passes at full resolution),
// and its stretch against the bilinear one, on real frames of the game: the course flown by the
// autopilot once, then moments of a second run with the ghost, the trails and the target ring in
// view, drawn at the size of the README's picture.
#include "app/Game.h"
#include "app/PilotHand.h"
#include "render/RenderState.h"
#include "render/SceneFiles.h"
#include "render/resources/BloomPipeline.h"
#include "render/resources/RenderTarget.h"
#include "support/GlWindow.h"
#include "support/GlowingScene.h"
#include "support/NullLog.h"
#include "support/QuietGame.h"
#include "support/ReferenceBloom.h"

#include <GL/glew.h>
#include <GLFW/glfw3.h>
#include <glm/vec4.hpp>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <iostream>
#include <memory>
#include <vector>

namespace {

constexpr int width = 800;
constexpr int height = 500;

using Picture = std::vector<std::uint8_t>; // RGB rows, bottom row first

Picture windowPicture()
{
    Picture rgb(std::size_t(width) * height * 3);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGB, GL_UNSIGNED_BYTE, rgb.data());
    return rgb;
}

// Peak signal to noise ratio of `picture` against `truth`, in dB (8 bits a channel).
double psnr(const Picture& picture, const Picture& truth)
{
    double squares = 0.0;
    for (std::size_t i = 0; i < truth.size(); ++i) {
        const double d = double(picture[i]) - double(truth[i]);
        squares += d * d;
    }
    const double meanSquare = squares / double(truth.size());
    return meanSquare == 0.0 ? INFINITY : 10.0 * std::log10(255.0 * 255.0 / meanSquare);
}

GameConfig windowConfig()
{
    GameConfig config;
    config.view = ViewSettings{1.0471976f, width, height, 0.1f, 1000.0f, 1.0f};
    return config;
}

// The game in a hidden window of its own, the autopilot's hand on it.
class BloomFidelity : public testing::Test {
protected:
    static void SetUpTestSuite()
    {
        window = openGlWindow(width, height, "bloom fidelity");
        if (!window)
            return;
        files = std::make_unique<SceneFiles>(readSceneFiles());
        game = quietGame(windowConfig(), files.get());
        hand = std::make_unique<PilotHand>(&game->bus(), game->state().player());
        while (game->state().bestSeconds() == 0.0f)
            tick(Autopilot::maxPixelsPerTick);
    }

    static void TearDownTestSuite()
    {
        hand.reset();
        game.reset();
        files.reset();
        glfwTerminate();
    }

    void SetUp() override
    {
        // A failure, not a skip: a test run without a display must not pass for want of one.
        ASSERT_NE(window, nullptr) << "no OpenGL 4.4 core context (is DISPLAY set, Xvfb running?)";
    }

    static void tick(double maxPixels)
    {
        hand->steer(maxPixels);
        game->step(*hand);
    }

    // On through the second run until the ring is the target, a little after passing the one
    // before, a slower hand than the first run's, so the ghost is in view.
    static void flyTo(int ring)
    {
        for (int tick = 0; tick < 5000 && game->state().targetRingIndex() < ring; ++tick)
            BloomFidelity::tick(30.0);
        for (int tick = 0; tick < 10; ++tick)
            BloomFidelity::tick(30.0);
    }

    RenderState& renderer() { return *game->renderer(); }

    // The world drawn at the scale, then the picture the game's bloom makes of it (without the
    // HUD, which neither bloom draws).
    Picture gamePicture(float scale)
    {
        renderer().setRenderScale(scale);
        game->draw();
        renderer().bloom().render(renderer().sceneRegion());
        return windowPicture();
    }

    // The reference's picture of the world the last gamePicture drew.
    Picture referencePicture()
    {
        ReferenceBloom reference{width, height, renderer().sceneTarget().colorTexture(), renderer().bloom().exposure()};
        reference.render(renderer().sceneRegion());
        return windowPicture();
    }

    static inline GLFWwindow* window = nullptr;
    static inline std::unique_ptr<SceneFiles> files;
    static inline std::unique_ptr<Game> game;
    static inline std::unique_ptr<PilotHand> hand;
};

// 38 dB: an error of about 3 levels in 255 on average, where a misplaced or mis-sized glow costs
// far more.
TEST_F(BloomFidelity, MatchesTheFullResolutionChainOnAFixedScene)
{
    const std::vector<glm::vec4> texels = glowingScene(width, height);
    GLuint scene = 0;
    glGenTextures(1, &scene);
    glBindTexture(GL_TEXTURE_2D, scene);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA16F, width, height, 0, GL_RGBA, GL_FLOAT, texels.data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR); // as the scene target's
    BloomPipeline bloom{width, height, scene, 1.0f, nullLog()};
    bloom.render();
    const Picture picture = windowPicture();
    ReferenceBloom reference{width, height, scene, 1.0f};
    reference.render();
    const double decibels = psnr(picture, windowPicture());
    std::cout << "fixed scene: bloom PSNR against the reference " << decibels << " dB\n";
    EXPECT_GE(decibels, 38.0);
    glDeleteTextures(1, &scene);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

// The game's frames glow in a small part of the picture, so a glow of the wrong size still
// scores 40-50 dB on them; they measure near 70 dB, and are held to 55.
TEST_F(BloomFidelity, MatchesTheFullResolutionChainOnTheGamesFrames)
{
    for (int ring : {1, 3, 8}) {
        flyTo(ring);
        const Picture picture = gamePicture(1.0f);
        const double decibels = psnr(picture, referencePicture());
        std::cout << "ring " << ring << ": bloom PSNR against the reference " << decibels << " dB\n";
        EXPECT_GE(decibels, 55.0) << "at ring " << ring;
    }
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(BloomFidelity, StretchComesCloserToTheFullPictureThanBilinear)
{
    flyTo(4);
    const Picture full = gamePicture(1.0f);
    for (float scale : {0.5f, 0.65f}) {
        const double stretched = psnr(gamePicture(scale), full);
        const double bilinear = psnr(referencePicture(), full);
        std::cout << "scale " << scale << ": PSNR against scale 1, the game's " << stretched << " dB, bilinear "
                  << bilinear << " dB\n";
        EXPECT_GT(stretched, bilinear) << "at scale " << scale;
    }
    renderer().setRenderScale(1.0f);
}

} // namespace
