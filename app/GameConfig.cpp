/*
 * Turns the player's settings into the configuration the game is built from. The course id becomes
 * an index into the course list, and the key bindings become the names the HUD shows. The
 * framebuffer size comes from the caller, not from the settings.
 */
#include "app/GameConfig.h"

#include "app/Settings.h"

#include <ostream>
#include <utility>

HudKeys hudKeysOf(const KeyBindings& keys)
{
    // The values match the fields of HudKeys by position, so their order has to follow its
    // declaration.
    return HudKeys{helpLines(keys),
                   keys.name(Action::Help),
                   keys.name(Action::Pause),
                   keys.name(Action::Courses),
                   keys.name(Action::ListUp),
                   keys.name(Action::ListDown),
                   keys.name(Action::ListChoose),
                   replayHelpLines(keys)};
}

namespace {

std::size_t courseIndexOf(const std::vector<Course>& courses, const std::string& id, std::ostream& log)
{
    // Ids are compared exactly and the first match wins, so of two courses with the same id the
    // later one is not found.
    for (std::size_t index = 0; index < courses.size(); ++index)
        if (courses[index].id == id)
            return index;
    log << "Setting game.course = " << id << " is not a course here (";
    for (std::size_t index = 0; index < courses.size(); ++index)
        log << (index > 0 ? ", " : "") << courses[index].id;
    log << "); using " << courses.front().id << " instead." << std::endl;
    return 0;
}

} // namespace

GameConfig gameConfigOf(const Settings& settings, int framebufferWidth, int framebufferHeight,
                        std::vector<Course> courses, std::ostream& log)
{
    GameConfig config;
    // The lookup has to come before the move on the next line, which takes the contents out of
    // courses.
    config.firstCourse = courseIndexOf(courses, settings.course, log);
    config.courses = std::move(courses);
    config.ghost = settings.ghost;
    config.view = ViewSettings{settings.fovRadians(), framebufferWidth,    framebufferHeight, settings.near,
                               settings.far,          settings.brightness, settings.guide,    settings.hints};
    config.renderScale = settings.renderScale;
    config.frameTime = settings.frameTime();
    config.controls = settings.controls;
    config.hudKeys = hudKeysOf(settings.controls.keys);
    config.soundVolume = settings.volume;
    config.autopilotAuthors = true;
    return config;
}
