// Loaded into the real game with LD_PRELOAD by bench/game_timing.sh, it watches the game's
// glfwSwapBuffers calls and ends the game with a figure on standard error:
//   VOVU5_SWAP_PROBE=startup  at the first swapped frame, with the time since VOVU5_STARTED_NS when
//                             set (the moment before the game was started, as `date +%s%N`);
//   VOVU5_SWAP_PROBE=rate     after the first 3 seconds and 10 more, the frames swapped in those 10.
#include <GLFW/glfw3.h>
#include <dlfcn.h>
#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

double nowSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

// Since a moment on the real-time clock (the one `date +%s%N` reads) in nanoseconds.
double msSinceEpochNs(double startedNs)
{
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    return (static_cast<double>(now.tv_sec) * 1e9 + static_cast<double>(now.tv_nsec) - startedNs) / 1e6;
}

using SwapFunction = void (*)(GLFWwindow*);

} // namespace

// The game calls GLFW through its dynamic symbol table, so this definition comes first.
void glfwSwapBuffers(GLFWwindow* window)
{
    static const auto real = reinterpret_cast<SwapFunction>(dlsym(RTLD_NEXT, "glfwSwapBuffers"));
    static const char* const mode = std::getenv("VOVU5_SWAP_PROBE");
    static double firstSwap = 0.0;
    static long swaps = 0;
    real(window);
    if (!mode)
        return;
    if (std::strcmp(mode, "startup") == 0) {
        if (const char* started = std::getenv("VOVU5_STARTED_NS"))
            std::fprintf(stderr, "first frame swapped after %.0f ms\n", msSinceEpochNs(std::strtod(started, nullptr)));
        else
            std::fprintf(stderr, "first frame swapped\n");
        _exit(0);
    }
    const double now = nowSeconds();
    if (firstSwap == 0.0)
        firstSwap = now;
    if (now - firstSwap >= 3.0)
        ++swaps;
    if (now - firstSwap >= 13.0) {
        std::fprintf(stderr, "frames swapped in the 10 s after the first 3: %ld\n", swaps);
        _exit(0);
    }
}
