#include "app/GameConfig.h"

#include "app/Settings.h"

HudKeys hudKeysOf(const KeyBindings& keys)
{
    return HudKeys{helpLines(keys), keys.name(Action::Help), keys.name(Action::Pause)};
}

GameConfig gameConfigOf(const Settings& settings, int framebufferWidth, int framebufferHeight)
{
    GameConfig config;
    config.ghost = settings.ghost;
    config.view = ViewSettings{settings.fovRadians(), framebufferWidth,    framebufferHeight, settings.near,
                               settings.far,          settings.brightness, settings.guide};
    config.renderScale = settings.renderScale;
    config.frameTime = settings.frameTime();
    config.controls = settings.controls;
    config.hudKeys = hudKeysOf(settings.controls.keys);
    config.soundVolume = settings.volume;
    return config;
}
