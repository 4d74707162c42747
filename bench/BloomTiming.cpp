// Median wall time of BloomPipeline::render at the game's default 800 x 800 window, with glFinish
// after every frame so that the figure is the GPU's (llvmpipe's) work, not the queueing.
// Usage, under Xvfb: bloom_timing [frames [pictureDir|- [root ...]]]
// Each root is a directory holding an assets/shaders/ variant (default: the working directory);
// the roots' frames are interleaved so that a busy machine slows them all alike. With a picture
// directory, each root's last frame is written there as bloom<i>.ppm.
#include "render/resources/BloomPipeline.h"
#include "support/GlWindow.h"
#include "support/GlowingScene.h"

#include <GLFW/glfw3.h>
#include <glm/vec4.hpp>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int size = 800;

void writePicture(const std::string& path)
{
    std::vector<std::uint8_t> rgb(size * size * 3);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, size, size, GL_RGB, GL_UNSIGNED_BYTE, rgb.data());
    std::ofstream file{path, std::ios::binary};
    file << "P6\n" << size << " " << size << "\n255\n";
    for (int y = size - 1; y >= 0; --y)
        file.write(reinterpret_cast<const char*>(&rgb[std::size_t(y) * size * 3]), size * 3);
}

double medianMs(std::vector<double> times)
{
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

} // namespace

int main(int argc, char** argv)
{
    const int frames = argc > 1 ? std::max(1, std::atoi(argv[1])) : 30;
    const std::string pictureDir = argc > 2 ? argv[2] : "-";
    std::vector<std::string> roots;
    for (int i = 3; i < argc; ++i)
        roots.emplace_back(argv[i]);
    if (roots.empty())
        roots.emplace_back(".");
    if (!openGlWindow(size, size, "bloom timing")) {
        std::cerr << "no OpenGL 4.4 core context\n";
        return 1;
    }
    GLuint scene = 0;
    glGenTextures(1, &scene);
    glBindTexture(GL_TEXTURE_2D, scene);
    const auto texels = glowingScene(size, size);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA16F, size, size, 0, GL_RGBA, GL_FLOAT, texels.data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    {
        const auto home = std::filesystem::current_path();
        std::vector<std::unique_ptr<BloomPipeline>> blooms;
        for (const std::string& root : roots) {
            std::filesystem::current_path(root);
            blooms.push_back(std::make_unique<BloomPipeline>(size, size, scene, 1.0f, std::cout));
            std::filesystem::current_path(home);
            blooms.back()->render(); // the driver compiles the shaders on first use
            glFinish();
        }
        // As in the game: the particles and the text have turned blending on before the bloom runs.
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        std::vector<std::vector<double>> times(roots.size());
        for (int frame = 0; frame < frames; ++frame)
            for (std::size_t i = 0; i < roots.size(); ++i) {
                const auto start = std::chrono::steady_clock::now();
                blooms[i]->render();
                glFinish();
                const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
                times[i].push_back(took.count());
            }
        for (std::size_t i = 0; i < roots.size(); ++i)
            std::cout << roots[i] << ": bloom 800x800, " << frames << " frames: median " << medianMs(times[i])
                      << " ms, min " << *std::min_element(times[i].begin(), times[i].end()) << " ms\n";
        for (std::size_t i = 0; pictureDir != "-" && i < roots.size(); ++i) {
            blooms[i]->render();
            writePicture(pictureDir + "/bloom" + std::to_string(i) + ".ppm");
        }
    }
    glDeleteTextures(1, &scene);
    glfwTerminate();
    return 0;
}
