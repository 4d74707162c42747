#include "app/GameConfig.h"

#include "app/Settings.h"

GameConfig gameConfigOf(const Settings& settings, int framebufferWidth, int framebufferHeight)
{
    GameConfig config;
    config.ghost = settings.ghost;
    config.view = ViewSettings{settings.fovRadians(), framebufferWidth, framebufferHeight,
                               settings.near,         settings.far,     settings.brightness};
    config.renderScale = settings.renderScale;
    config.frameTime = settings.frameTime();
    config.soundVolume = settings.volume;
    return config;
}
