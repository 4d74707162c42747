#include "GameProcess.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

using namespace std::chrono_literals;

// An X server of the test's own, so that it can vanish under a running game.
class PrivateXServer {
public:
    PrivateXServer()
    {
        int numberPipe[2];
        if (::pipe(numberPipe) != 0)
            return;
        pid = ::fork();
        if (pid == 0) {
            ::close(numberPipe[0]);
            const std::string fd = std::to_string(numberPipe[1]);
            std::freopen("/dev/null", "w", stderr);
            ::execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1024x1024x24", "-nolisten", "tcp",
                     "-noreset", static_cast<char*>(nullptr));
            ::_exit(121);
        }
        ::close(numberPipe[1]);
        // Xvfb writes the number and the line end apart, and ends with a fatal error when the line
        // end finds the pipe closed: read the whole line before closing it.
        std::string number;
        char c = 0;
        while (pid > 0 && ::read(numberPipe[0], &c, 1) == 1 && c != '\n')
            number += c;
        ::close(numberPipe[0]);
        if (c == '\n')
            display = std::string{":"}.append(number); // not ":" + ...: GCC 12's false -Wrestrict
    }
    ~PrivateXServer() { kill(); }
    PrivateXServer(const PrivateXServer&) = delete;
    PrivateXServer& operator=(const PrivateXServer&) = delete;

    void kill()
    {
        if (pid > 0) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, nullptr, 0);
        }
        pid = -1;
    }

    std::string display; // empty when the server did not start

private:
    pid_t pid = -1;
};

bool hasWindowOn(const std::string& display, pid_t game)
{
    return !runCommand("DISPLAY=" + display + " xdotool search --onlyvisible --pid " + std::to_string(game) +
                       " 2>/dev/null")
                .empty();
}

} // namespace

// Mesa offers at most the version it is told to: a machine whose OpenGL stops at 3.3.
TEST(GameOnAnUnusableMachine, OpenGlOlderThan44EndsWithOneLineNamingItAndStatus255)
{
    GameProcess game{VOVU5_SOURCE_DIR, {{"MESA_GL_VERSION_OVERRIDE", "3.3"}, {"MESA_GLSL_VERSION_OVERRIDE", "330"}}};
    const GameProcess::Exit exit = game.wait(60s);
    EXPECT_TRUE(exit.exited) << "signal " << exit.signal;
    EXPECT_EQ(exit.status, 255);
    const std::string error = game.errorOutput();
    EXPECT_EQ(error.rfind("Failed to create GLFW window. This machine offers no OpenGL 4.4 core profile (", 0), 0u)
        << error;
    EXPECT_EQ(std::count(error.begin(), error.end(), '\n'), 1) << error;
    EXPECT_EQ(error.back(), '\n');
}

TEST(GameOnAnUnusableMachine, XServerThatVanishesEndsTheGameWithOneLineAndStatus255)
{
    PrivateXServer server;
    ASSERT_FALSE(server.display.empty()) << "Xvfb did not start";
    GameProcess game{VOVU5_SOURCE_DIR, {{"DISPLAY", server.display}, {"XAUTHORITY", ""}}};
    const auto deadline = std::chrono::steady_clock::now() + 60s;
    while (!hasWindowOn(server.display, game.processId()) && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(100ms);
    ASSERT_TRUE(hasWindowOn(server.display, game.processId())) << game.output() << game.errorOutput();
    std::this_thread::sleep_for(2s); // well into the frame loop

    server.kill();
    const GameProcess::Exit exit = game.wait(60s);
    EXPECT_TRUE(exit.exited) << "signal " << exit.signal;
    EXPECT_EQ(exit.status, 255);
    EXPECT_EQ(game.errorOutput(),
              "Lost the connection to the X server (display " + server.display + "); the game cannot go on.\n");
}
