#pragma once

#include <chrono>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <sys/types.h>

// The real game executable started as a player would start it, with its console captured,
// driven through the X server with xdotool. A sanitizer's report on its error output fails the
// test that started it, whatever the test checks.
class GameProcess {
public:
    struct Exit {
        bool exited = false; // false: killed by a signal or still running at the timeout
        int status = -1;     // exit status as a shell sees it (0..255)
        int signal = 0;
    };

    // Starts the game in `workDir`. `environment` entries override the inherited ones; an empty
    // value removes the variable. Unless it names XDG_DATA_HOME, the game gets an empty data folder
    // of its own there, so that no course of the machine's player reaches it. `executable` is the
    // built game unless given (an installed launcher, for instance).
    explicit GameProcess(const std::filesystem::path& workDir,
                         const std::map<std::string, std::string>& environment = {},
                         const std::filesystem::path& executable = {});
    ~GameProcess();
    GameProcess(const GameProcess&) = delete;
    GameProcess& operator=(const GameProcess&) = delete;

    // The game's visible window, once it is mapped.
    std::optional<std::string> waitForWindow(std::chrono::seconds timeout);
    // Waits until the window shows the game's first picture (the sky, no longer a blank window):
    // from then on the game is in its frame loop and sees the keys.
    bool waitForFirstFrame(const std::string& window, std::chrono::seconds timeout) const;
    std::string windowName(const std::string& window) const;
    std::pair<int, int> windowSize(const std::string& window) const;

    void focus(const std::string& window) const;
    void key(const std::string& keys) const; // pressed long enough for a frame to see it: "Escape", "F3"
    void tap(const std::string& keys) const; // as short as the X server makes it
    // Waits until the console shows `text` for the `count`-th time.
    bool waitForOutput(const std::string& text, int count, std::chrono::seconds timeout) const;
    void keyDown(const std::string& keys) const;
    void keyUp(const std::string& keys) const;
    void moveMouse(int dx, int dy) const;
    // The X pointer stops at the screen's edges, and with it the motion the game sees: start
    // from the middle of an 800 x 800 window.
    void centrePointer(const std::string& window) const;
    void closeWindow(const std::string& window) const; // as the window's close button does

    Exit quit(std::chrono::seconds timeout); // Escape, held until the game has ended
    Exit wait(std::chrono::seconds timeout);
    std::string output() const;      // stdout so far
    std::string errorOutput() const; // stderr so far
    pid_t processId() const { return pid; }

private:
    pid_t pid = -1;
    std::filesystem::path outPath;
    std::filesystem::path errPath;
    std::filesystem::path dataPath; // its own XDG_DATA_HOME, if it has one
    std::optional<Exit> finished;
};

// Output of a shell command (stdout only).
std::string runCommand(const std::string& command);
