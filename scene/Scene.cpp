/*
 * Passes every bus message to both the world and the HUD values, and starts each tick for both
 * together.
 */
#include "scene/Scene.h"

Scene::Scene(MessageBus* messageBus, const ViewSettings& view, const std::vector<std::string>& modelNames,
             std::ostream& log)
    : IMessageBus{messageBus}, world_{view, modelNames, log}, hud_{view.guide, view.hints}
{
}

void Scene::onNotify(std::shared_ptr<MessageBase> message)
{
    world_.hear(message);
    hud_.hear(message);
}

void Scene::startTick()
{
    world_.startTick();
    hud_.tick();
}
