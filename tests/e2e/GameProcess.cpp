/*
 * Forks the game with its two output streams sent to temporary files, then drives it from outside
 * through xdotool and Xlib. The waiting methods poll the window, those files or the child's state
 * until a deadline, so a timeout comes back as a value and not as an exception. Key presses name
 * no window and go to whichever has the focus, so a test finds the window, focuses it and waits
 * for a picture before it sends keys. Once the child is reaped its result is kept, and the
 * destructor goes by that to decide whether there is still a process to kill.
 */
#include "GameProcess.h"

#include "Screenshot.h"

#include <gtest/gtest.h>
// After GoogleTest: Xlib defines macros (None, Bool) that its headers use as names.
#include <X11/Xlib.h>

#include <csignal>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

std::string readFile(const std::filesystem::path& path)
{
    // A file that cannot be opened gives an empty string, the same as one with nothing in it.
    std::ifstream file{path};
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

std::filesystem::path uniqueTempPath(const std::string& stem, const std::string& extension = ".txt")
{
    static int counter = 0;
    return std::filesystem::temp_directory_path() /
        (stem + "-" + std::to_string(::getpid()) + "-" + std::to_string(counter++) + extension);
}

} // namespace

std::string runCommand(const std::string& command)
{
    // The command's exit status is dropped: one that fails, or cannot be started, shows only as
    // missing output.
    std::string result;
    if (FILE* pipe = ::popen(command.c_str(), "r")) {
        char buffer[256];
        while (const std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe))
            result.append(buffer, n);
        ::pclose(pipe);
    }
    return result;
}

GameProcess::GameProcess(const std::filesystem::path& workDir, const std::map<std::string, std::string>& environment,
                         const std::filesystem::path& executable)
    : outPath{uniqueTempPath("vovu5-out")}, errPath{uniqueTempPath("vovu5-err")}
{
    std::map<std::string, std::string> variables = environment;
    // An entry with an empty value counts as naming it: no folder is made, and the child runs with
    // the variable unset.
    if (!variables.contains("XDG_DATA_HOME")) {
        dataPath = uniqueTempPath("vovu5-data", "");
        std::filesystem::create_directories(dataPath);
        variables["XDG_DATA_HOME"] = dataPath.string();
    }
    const std::string out = outPath.string();
    const std::string err = errPath.string();
    const std::string program = executable.empty() ? std::string{VOVU5_EXECUTABLE} : executable.string();
    pid = ::fork();
    // The child leaves through _exit on failure, so it neither flushes the test program's copied
    // buffers nor runs its exit handlers. The caller then sees an ordinary exit, with status 120
    // if the working folder could not be entered and 121 if the program could not be started.
    if (pid == 0) {
        if (::chdir(workDir.c_str()) != 0)
            ::_exit(120);
        for (const auto& [name, value] : variables) {
            if (value.empty())
                ::unsetenv(name.c_str());
            else
                ::setenv(name.c_str(), value.c_str(), 1);
        }
        std::freopen(out.c_str(), "w", stdout);
        std::freopen(err.c_str(), "w", stderr);
        ::execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
        ::_exit(121);
    }
    if (pid < 0)
        throw std::runtime_error{"fork failed"};
}

GameProcess::~GameProcess()
{
    // Once reaped, the id may belong to another process, so it is signalled only while no result
    // is stored. Waiting after the kill leaves no zombie and means the error file is complete when
    // it is read below.
    if (!finished) {
        ::kill(pid, SIGKILL);
        ::waitpid(pid, nullptr, 0);
    }
    const std::string errors = errorOutput();
    if (errors.find("Sanitizer") != std::string::npos || errors.find("runtime error") != std::string::npos)
        ADD_FAILURE() << "the game's sanitizer report:\n" << errors;
    std::filesystem::remove(outPath);
    std::filesystem::remove(errPath);
    if (!dataPath.empty()) {
        std::error_code ignored;
        std::filesystem::remove_all(dataPath, ignored);
    }
}

std::optional<std::string> GameProcess::waitForWindow(std::chrono::seconds timeout)
{
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (std::chrono::steady_clock::now() < deadline) {
        std::istringstream found{
            runCommand("xdotool search --onlyvisible --pid " + std::to_string(pid) + " 2>/dev/null")};
        std::string window;
        // Takes the first id if several are listed; with no output the read fails and the search
        // goes on.
        if (found >> window)
            return window;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return std::nullopt;
}

bool GameProcess::waitForFirstFrame(const std::string& window, std::chrono::seconds timeout) const
{
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (std::chrono::steady_clock::now() < deadline) {
        // A window not yet drawn counts as black, so the first picture is taken to be there once
        // less than half is.
        if (Screenshot::of(window).share(pixel::black) < 0.5)
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
}

std::string GameProcess::windowName(const std::string& window) const
{
    // Read the EWMH title ourselves: xdotool cuts long titles short.
    Display* display = XOpenDisplay(nullptr);
    if (!display)
        return {};
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long remaining = 0;
    unsigned char* data = nullptr;
    // The length is in 32-bit units, so up to 262144 bytes of title are read. A window without the
    // property leaves data null, which gives an empty name.
    XGetWindowProperty(display, std::stoul(window), XInternAtom(display, "_NET_WM_NAME", False), 0, 65536, False,
                       XInternAtom(display, "UTF8_STRING", False), &type, &format, &count, &remaining, &data);
    std::string name = data ? std::string{reinterpret_cast<char*>(data), count} : std::string{};
    if (data)
        XFree(data);
    XCloseDisplay(display);
    return name;
}

std::pair<int, int> GameProcess::windowSize(const std::string& window) const
{
    const std::string text = runCommand("xdotool getwindowgeometry " + window);
    // Stays 0 by 0 when the command reports no geometry, as for a window that is gone.
    std::pair<int, int> size{0, 0};
    if (const auto at = text.find("Geometry: "); at != std::string::npos)
        std::sscanf(text.c_str() + at, "Geometry: %dx%d", &size.first, &size.second);
    return size;
}

void GameProcess::focus(const std::string& window) const
{
    // With --sync the command returns only once the window has the focus, so keys sent next reach
    // it.
    runCommand("xdotool windowfocus --sync " + window + " 2>/dev/null");
}

void GameProcess::key(const std::string& keys) const
{
    // The game polls key levels once per frame, so a tap must outlast a frame, and the first
    // frames on a software renderer are slow.
    keyDown(keys);
    std::this_thread::sleep_for(std::chrono::milliseconds(400));
    keyUp(keys);
}

void GameProcess::tap(const std::string& keys) const
{
    runCommand("xdotool key " + keys);
}

bool GameProcess::waitForOutput(const std::string& text, int count, std::chrono::seconds timeout) const
{
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (std::chrono::steady_clock::now() < deadline) {
        const std::string out = output();
        int seen = 0;
        // Counts from the start of the run, not from this call: to see a line printed a second
        // time, ask for 2, since 1 is met at once by the earlier line.
        for (auto at = out.find(text); at != std::string::npos; at = out.find(text, at + 1))
            ++seen;
        if (seen >= count)
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
}

void GameProcess::keyDown(const std::string& keys) const
{
    runCommand("xdotool keydown " + keys);
}

void GameProcess::keyUp(const std::string& keys) const
{
    runCommand("xdotool keyup " + keys);
}

void GameProcess::moveMouse(int dx, int dy) const
{
    // The -- keeps a negative distance such as -5 from being read as an option.
    runCommand("xdotool mousemove_relative -- " + std::to_string(dx) + " " + std::to_string(dy));
}

void GameProcess::centrePointer(const std::string& window) const
{
    runCommand("xdotool mousemove --window " + window + " 400 400");
}

void GameProcess::closeWindow(const std::string& window) const
{
    // What a window manager sends when the close button is pressed.
    Display* display = XOpenDisplay(nullptr);
    if (!display)
        return;
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = std::stoul(window);
    event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    // Format 32 means the data is read as longs, which is why the fields below go into data.l.
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(display, event.xclient.window, False, NoEventMask, &event);
    XFlush(display);
    XCloseDisplay(display);
}

GameProcess::Exit GameProcess::quit(std::chrono::seconds timeout)
{
    // Held until the game is gone, as a player would: a slow first frame cannot miss it.
    keyDown("Escape");
    // Returns at the timeout too, so the key is released either way; left down, it would stay
    // pressed in the X server for whatever runs next.
    const Exit exit = wait(timeout);
    keyUp("Escape");
    return exit;
}

GameProcess::Exit GameProcess::wait(std::chrono::seconds timeout)
{
    // A child can be reaped only once, so later calls get the stored result.
    if (finished)
        return *finished;
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (std::chrono::steady_clock::now() < deadline) {
        int status = 0;
        // WNOHANG makes this return 0 at once while the game still runs, which keeps the deadline
        // in force.
        if (::waitpid(pid, &status, WNOHANG) == pid) {
            Exit exit;
            exit.exited = WIFEXITED(status);
            // A game that returns 3 gives exited true, status 3, signal 0; one ended by SIGKILL
            // gives false, -1 and 9.
            exit.status = exit.exited ? WEXITSTATUS(status) : -1;
            exit.signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
            finished = exit;
            return exit;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return Exit{}; // still running: the destructor kills it
}

std::string GameProcess::output() const
{
    // Reads the whole file anew each time, and so sees only what the game has flushed by now.
    return readFile(outPath);
}

std::string GameProcess::errorOutput() const
{
    return readFile(errPath);
}
