#include "app/Application.h"

#include "app/CourseFolders.h"
#include "app/DisplayConnection.h"
#include "app/FramePacer.h"
#include "app/GlfwInputDevice.h"
#include "app/SceneFilesAhead.h"
#include "app/SteadyClock.h"
#include "game/CourseLibrary.h"

#include <FreeImage.h>
#include <GL/glew.h>
#include <GLFW/glfw3.h>

#include <chrono>
#include <filesystem>
#include <iomanip>
#include <iostream>
#include <stdexcept>
#include <thread>

namespace {

std::string absolutePath(const char* relative)
{
    return std::filesystem::absolute(relative).lexically_normal().string();
}

void printFreeImageMessage(FREE_IMAGE_FORMAT, const char* message)
{
    std::cout << "\n*** " << message << " ***\n";
}

void startFreeImage()
{
    FreeImage_Initialise(FALSE);
    FreeImage_SetOutputMessage(printFreeImageMessage);
    std::cout << "FreeImage " << FreeImage_GetVersion() << "\n" << FreeImage_GetCopyrightMessage() << "\n\n";
    std::cout << "Current working dir: " << std::quoted(std::filesystem::current_path().string()) << std::endl;
}

// Every course of the shipped folder and the player's, reported as read, then listed by id.
std::vector<Course> readCourses()
{
    const CourseLibrary library{courseFolders(), std::cout};
    std::cout << "Courses:";
    for (std::size_t index = 0; index < library.courses().size(); ++index)
        std::cout << (index > 0 ? ", " : " ") << library.courses()[index].id;
    std::cout << std::endl;
    return library.courses();
}

// What GLFW says went wrong, without the trailing space it leaves after an empty display name.
std::string glfwSays(int* code = nullptr)
{
    const char* description = nullptr;
    const int error = glfwGetError(&description);
    if (code)
        *code = error;
    std::string said = description ? description : "GLFW gave no reason";
    while (!said.empty() && said.back() == ' ')
        said.pop_back();
    return said;
}

// The reasons go on the same line as the fatal message; a machine without an OpenGL 4.4 core
// profile is named as such.
std::string initFailureReason()
{
    return " " + glfwSays() + ".";
}

std::string windowFailureReason()
{
    int code = 0;
    const std::string said = glfwSays(&code);
    if (code == GLFW_VERSION_UNAVAILABLE || code == GLFW_API_UNAVAILABLE)
        return " This machine offers no OpenGL 4.4 core profile (" + said + ").";
    return " " + said + ".";
}

void sleepUntil(std::int64_t deadlineNs)
{
    using namespace std::chrono;
    std::this_thread::sleep_until(
        steady_clock::time_point{duration_cast<steady_clock::duration>(nanoseconds{deadlineNs})});
}

} // namespace

Application::Application()
    : sceneFiles{readSceneFilesAhead()}, settingsReader{openSettingsFile(absolutePath("./assets/settings/settings.ini"),
                                                                         std::cout)}
{
    startFreeImage();
    if (glfwInit() != GLFW_TRUE)
        throw std::invalid_argument{"GLFW initialization failed." + initFailureReason()};
    endCleanlyWhenDisplayIsLost();
    settings = readSettings(settingsReader, std::cout);
    createWindow();

    glfwMakeContextCurrent(window);
    glewExperimental = GL_TRUE;
    if (const GLenum result = glewInit(); result != GLEW_OK) {
        std::cout << glewGetErrorString(result);
        throw std::invalid_argument{"Error initializing GLEW."};
    }
    glfwSetInputMode(window, GLFW_CURSOR, GLFW_CURSOR_DISABLED);
    // A key pressed and released between two frames (or while the game is still loading) reads as
    // pressed once, so no tap of F1, F2, F3, R, M or Escape is lost.
    glfwSetInputMode(window, GLFW_STICKY_KEYS, GLFW_TRUE);
    if (glfwRawMouseMotionSupported())
        glfwSetInputMode(window, GLFW_RAW_MOUSE_MOTION, GLFW_TRUE);

    int renderWidth = settings.width;
    int renderHeight = settings.height;
    if (settings.fullscreen)
        glfwGetFramebufferSize(window, &renderWidth, &renderHeight);
    const SceneFiles files = sceneFiles.get();
    game = std::make_unique<Game>(gameConfigOf(settings, renderWidth, renderHeight, readCourses(), std::cout),
                                  std::cout, &files);
    glfwSetWindowUserPointer(window, this);
    glfwSetWindowFocusCallback(window, onFocus);
    glfwSetWindowRefreshCallback(window, onRefresh);
}

// A window that loses focus pauses the game; getting it back leaves the pause to the player. X
// also reports focus that only follows the pointer (no window focused, the pointer over ours) and
// the step from there to the window's own focus as losses: only a window that is not focused now,
// as the X server tells it, has lost the focus.
void Application::onFocus(GLFWwindow* window, int focused)
{
    auto* application = static_cast<Application*>(glfwGetWindowUserPointer(window));
    if (focused == GLFW_FALSE && glfwGetWindowAttrib(window, GLFW_FOCUSED) == GLFW_FALSE && application &&
        application->game)
        application->game->frameStep().pause();
}

// The desktop lost the window's picture (it was covered, or shown again): a resting game draws it
// again.
void Application::onRefresh(GLFWwindow* window)
{
    auto* application = static_cast<Application*>(glfwGetWindowUserPointer(window));
    if (application && application->game)
        application->game->frameStep().pictureLost();
}

// Neither minimised nor unmapped.
bool Application::isWindowShown() const
{
    return glfwGetWindowAttrib(window, GLFW_VISIBLE) == GLFW_TRUE &&
        glfwGetWindowAttrib(window, GLFW_ICONIFIED) == GLFW_FALSE;
}

void Application::followPause()
{
    const bool paused = game->frameStep().isPaused();
    if (paused == cursorFree)
        return;
    cursorFree = paused;
    glfwSetInputMode(window, GLFW_CURSOR, paused ? GLFW_CURSOR_NORMAL : GLFW_CURSOR_DISABLED);
}

Application::~Application()
{
    FreeImage_DeInitialise();
}

void Application::createWindow()
{
    glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 4);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 4);
    glfwWindowHint(GLFW_OPENGL_PROFILE, GLFW_OPENGL_CORE_PROFILE);
    glfwWindowHint(GLFW_RESIZABLE, GLFW_FALSE);
    glfwWindowHint(GLFW_OPENGL_DEBUG_CONTEXT, GLFW_TRUE);

    GLFWmonitor* monitor = glfwGetPrimaryMonitor();
    const GLFWvidmode* mode = monitor ? glfwGetVideoMode(monitor) : nullptr;
    if (settings.fullscreen && mode)
        window = glfwCreateWindow(mode->width, mode->height, settings.title.c_str(), monitor, nullptr);
    else
        window = glfwCreateWindow(settings.width, settings.height, settings.title.c_str(), nullptr, nullptr);
    if (!window) {
        const std::string reason = windowFailureReason();
        glfwTerminate();
        throw std::invalid_argument{"Failed to create GLFW window." + reason};
    }
}

// Frames are paced at the refresh rate; each frame runs the simulation ticks its time holds. A
// paused game rests: it waits on the window's events, a key or an expose, for at most restSeconds
// (so the gamepad is still read), and shows a picture only when a frame drew one.
void Application::run()
{
    FramePacer pacer{settings.frameTime()};
    pacer.start(steadyNowNs());
    while (!glfwWindowShouldClose(window)) {
        const bool resting = game->frameStep().isPaused();
        if (resting) {
            glfwWaitEventsTimeout(restSeconds);
            game->frameStep().showPicture(isWindowShown());
        } else {
            glfwPollEvents();
        }
        if (!game->frame(GlfwInputDevice{window, gamepad.poll(std::cout)}, steadyNowNs()))
            glfwSetWindowShouldClose(window, GLFW_TRUE);
        followPause();
        if (game->frameStep().drewFrame())
            glfwSwapBuffers(window);
        if (!resting)
            sleepUntil(pacer.nextFrameStart(steadyNowNs()));
    }
    game.reset(); // its GL objects go while the context still exists
    glfwTerminate();
}
