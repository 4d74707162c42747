#pragma once

#include "messaging/IMessageBus.h"
#include "scene/HudKeys.h"
#include "scene/HudValues.h"
#include "scene/ViewSettings.h"
#include "scene/WorldMirror.h"

#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

// What a frame is drawn from, kept from the bus without GL: the world (WorldMirror: the instances
// of each model, the camera, the target ring, the trails' aims) and the HUD's values, each hearing
// its own kinds. The game owns it and hears the bus through it; the renderer draws it as it is.
class Scene : public IMessageBus {
public:
    // modelNames: the models the renderer draws. What the world cannot show is said on `log`,
    // which outlives the scene.
    Scene(MessageBus* messageBus, const ViewSettings& view, const std::vector<std::string>& modelNames,
          std::ostream& log);

    void onNotify(std::shared_ptr<MessageBase> message) override;

    // Before each simulation tick's delivery: the world's newest tick becomes the previous one,
    // and the HUD's timed lines count down.
    void startTick();
    // After the tick's delivery, once the renderer has taken the trails' aims from it.
    void finishTick() { world_.finishTick(); }

    // How the HUD names the keys (the help text, the help, pause and list keys).
    void setKeyNames(const HudKeys& names) { hud_.setKeyNames(names); }

    const WorldMirror& world() const { return world_; }
    const HudValues& hud() const { return hud_; }

private:
    WorldMirror world_;
    HudValues hud_;
};
