#include "game/GameState.h"

#include "messaging/Message.h"
#include "messaging/MessageBus.h"
#include "messaging/ModelChangeData.h"
#include "messaging/ModelNames.h"
#include "messaging/PlayerInput.h"

#include <btBulletCollisionCommon.h>
#include <glm/ext/matrix_transform.hpp>
#include <glm/ext/scalar_constants.hpp>

#include <algorithm>
#include <cmath>
#include <iostream>
#include <stdexcept>
#include <utility>

namespace {

const glm::vec3 upAxis{0.0f, 1.0f, 0.0f};
const glm::vec3 playerStart{-60.0f, 120.0f, 140.0f};

// The course: a circle of twelve rings, pi/6 apart, of radius 80; a ring's model faces along its
// Z axis, so a ring is turned a quarter turn (pi/2) away from the direction it stands in.
constexpr int circleRings = 12;
constexpr float circleRingSpacing = 0.5235988f; // pi/6, radians
constexpr float courseRadius = 80.0f;
constexpr float quarterTurn = 1.5707964f; // pi/2, radians
constexpr int straightRings = 5;

// Collision volumes: cylinders along world Z, by half extents.
const glm::vec3 playerRodHalfExtents{0.25f, 0.25f, 3.0f};
const glm::vec3 ringDiscHalfExtents{3.1f, 3.1f, 0.15f}; // a disc 6.2 across and 0.3 thick

btVector3 toBullet(glm::vec3 v)
{
    return btVector3{v.x, v.y, v.z};
}

// The scale that draws the debug cylinder over a collision cylinder of these half extents. The
// debug cylinder has radius debugCylinderRadius and length debugCylinderLength: the length comes
// out equal to the collision's, the radius twice the collision radius, as the game has always
// drawn it.
glm::vec3 debugScaleOf(glm::vec3 halfExtents)
{
    return glm::vec3{2.0f * halfExtents.x / debugCylinderRadius, 2.0f * halfExtents.y / debugCylinderRadius,
                     2.0f * halfExtents.z / debugCylinderLength};
}

glm::mat4 rotationAboutUp(float radians)
{
    return glm::rotate(glm::mat4{1.0f}, radians, upAxis);
}

// Faces the start of the course, along -Z.
glm::mat4 playerStartRotation()
{
    return rotationAboutUp(glm::pi<float>());
}

bool isRing(const Actor& actor)
{
    return actor.modelName == modelNames::greenRing || actor.modelName == modelNames::greyRing;
}

} // namespace

GameState::GameState(MessageBus* messageBus, UIDFactory* uids)
    : IMessageBus{messageBus}, uidFactory{uids},
      collisionConfiguration{std::make_unique<btDefaultCollisionConfiguration>(btDefaultCollisionConstructionInfo{})},
      dispatcher{std::make_unique<btCollisionDispatcher>(collisionConfiguration.get())},
      broadphase{std::make_unique<btDbvtBroadphase>()}, collisionWorld{std::make_shared<btCollisionWorld>(
                                                            dispatcher.get(), broadphase.get(),
                                                            collisionConfiguration.get())}
{
    buildCourse();
    addActor(modelNames::skydome, Transform{});
    createPlayer();
    attachRingCollisions();
}

GameState::~GameState()
{
    // The world holds plain pointers: take the rings out while they are alive, destroy the
    // world (which unregisters the still-living player object) before the parts it uses.
    for (Actor& actor : actors)
        if (actor.collisionObject)
            collisionWorld->removeCollisionObject(actor.collisionObject.get());
    collisionWorld.reset();
    broadphase.reset();
    dispatcher.reset();
    collisionConfiguration.reset();
    player.reset();
}

// A climbing circle of 12 rings, then a climbing straight of 5 starting where a thirteenth
// ring of the circle would stand.
void GameState::buildCourse()
{
    const glm::vec3 start = buildRingCircle(glm::vec3{0.0f}, 0.8f);
    const glm::vec3 end = start + glm::vec3{200.0f, 60.0f, 0.0f};
    const glm::vec3 step = (end - start) / static_cast<float>(straightRings);
    for (int i = 0; i < straightRings; ++i)
        addActor(modelNames::greyRing,
                 Transform{rotationAboutUp(quarterTurn), start + step * static_cast<float>(i), glm::vec3{1.0f}});
}

// Rings of radius 80 around `centre`, rising by `climb` x 80 over the turn with a sinusoidal
// wobble, each turned so that its model's Z axis lies along the circle. Returns where a
// thirteenth ring would stand, one full turn above ring 0.
glm::vec3 GameState::buildRingCircle(glm::vec3 centre, float climb)
{
    for (int i = 0; i < circleRings; ++i) {
        const float angle = static_cast<float>(i) * circleRingSpacing;
        const float s = std::sin(angle);
        const float c = std::cos(angle);
        const double climbed = static_cast<double>(static_cast<float>(i) * climb / static_cast<float>(circleRings));
        const float height = static_cast<float>(climbed + (static_cast<double>(s) * 0.2 + 1.0));
        const glm::vec3 position{centre.x + courseRadius * s, centre.y + courseRadius * height,
                                 centre.z + courseRadius * c};
        addActor(modelNames::greyRing, Transform{rotationAboutUp(angle - quarterTurn), position, glm::vec3{1.0f}});
    }
    return glm::vec3{centre.x + 0.0f, centre.y + (climb + 1.0f) * courseRadius, centre.z + courseRadius};
}

void GameState::createPlayer()
{
    player = std::make_shared<Player>(uidFactory->generate(), modelNames::pelorin);
    player->transform = Transform{playerStartRotation(), playerStart, glm::vec3{1.0f}};
    player->angles = glm::dvec3{static_cast<double>(glm::pi<float>()), 0.0, 0.0};
    player->speed = 0.0f;
    player->debugTransform = Transform{glm::mat4{1.0f}, glm::vec3{0.0f}, debugScaleOf(playerRodHalfExtents)};
    // A thin rod along world Z: the collision basis never rotates.
    auto rod = std::make_shared<btCylinderShapeZ>(toBullet(playerRodHalfExtents));
    player->attachCollision(std::move(rod), collisionWorld, modelNames::cylinderZ);
    post(makeMessage<MessageType::ActorUpdate>(*player)); // its Actor part, as every actor is announced
}

void GameState::attachRingCollisions()
{
    for (Actor& actor : actors) {
        if (!isRing(actor))
            continue;
        actor.debugTransform = Transform{glm::mat4{1.0f}, glm::vec3{0.0f}, debugScaleOf(ringDiscHalfExtents)};
        // Facing along world Z whatever the drawn ring's turn.
        auto disc = std::make_shared<btCylinderShapeZ>(toBullet(ringDiscHalfExtents));
        actor.attachCollision(std::move(disc), collisionWorld, modelNames::cylinderZ);
        ringIds.push_back(actor.id);
    }
}

void GameState::onNotify(std::shared_ptr<MessageBase> message)
{
    switch (message->type) {
    case MessageType::PlayerInput:
        if (!debugCamera)
            player->applyInput(payloadOf<MessageType::PlayerInput>(message));
        break;
    case MessageType::ToggleDebugCamera: debugCamera = !debugCamera; break;
    case MessageType::ToggleDebugGeometry: toggleDebugGeometry(); break;
    case MessageType::Reset: reset(false); break;
    default: break;
    }
}

void GameState::toggleDebugGeometry()
{
    debugGeometry = !debugGeometry;
    for (Actor& actor : actors)
        applyDebugGeometry(actor);
    applyDebugGeometry(*player);
}

void GameState::update(float frameTime)
{
    runTicks_ += 1;
    for (Actor& actor : actors)
        actor.update(frameTime);
    updatePlayer(frameTime);
    if (ghostEnabled) {
        recording_.recordTick(player->transform);
        moveGhost();
    }
    collisionWorld->performDiscreteCollisionDetection();
    checkRingHits();
    // After the ring test: when the last ring reset the run, the renderer has heard the reset
    // (BestTime) before it aims the trails at the player's new place.
    post(makeMessage<MessageType::PlayerUpdate>(player));
    post(makeMessage<MessageType::CurrentTime>(runTime()));
}

// Game time, not the wall clock: a slow machine runs fewer ticks per second but records the
// same time for the same flight. A run that ends in its n-th update took n ticks.
float GameState::runTime() const
{
    return static_cast<float>(runTicks_) / static_cast<float>(ticksPerSecond);
}

void GameState::updatePlayer(float frameTime)
{
    player->update(frameTime);
    setActorTransform(*player, player->transform);
    if (!debugCamera)
        post(makeMessage<MessageType::CameraTransform>(player->chaseCameraTransform()));
}

// Bullet keeps a manifold for every pair whose bounding boxes overlap once the narrow phase
// has seen it, so the target counts as flown through as soon as the rod and the disc come
// that close; contact points are never looked at. The target advances by one ring at most.
void GameState::checkRingHits()
{
    btDispatcher* pairs = collisionWorld->getDispatcher();
    const int manifoldCount = pairs->getNumManifolds();
    const std::int32_t playerId = player->id.value;
    const std::int32_t targetId = ringIds[targetRing].value;
    bool hit = false;
    bool last = false;
    for (int k = 0; k < manifoldCount; ++k) {
        const btPersistentManifold* manifold = pairs->getManifoldByIndexInternal(k);
        const int first = manifold->getBody0()->getUserIndex();
        const int second = manifold->getBody1()->getUserIndex();
        int other = 0;
        if (playerId == first)
            other = second;
        else if (playerId == second)
            other = first;
        else
            continue;
        if (other != targetId)
            continue;
        std::cout << "Hit current target ring!\n";
        hit = true;
        if (targetId == ringIds.back().value) {
            std::cout << "This was the last ring.\n";
            last = true;
        }
    }

    if (hit)
        passRing();
    if (last) {
        std::cout << "Wind condition hit! Resetting game. :)\n";
        reset(true);
    } else if (hit) {
        changeActorModel(modelNames::greyRing, getActor(ringIds[targetRing]));
        targetRing += 1;
        changeActorModel(modelNames::greenRing, getActor(ringIds[targetRing]));
    }
}

void GameState::reset(bool finished)
{
    targetRing = 0;
    player->transform = Transform{playerStartRotation(), playerStart, glm::vec3{1.0f}};
    player->angles = glm::dvec3{static_cast<double>(glm::pi<float>()), 0.0, 0.0};
    player->speed = 0.0f;

    for (Actor& actor : actors)
        if (actor.modelName == modelNames::greenRing)
            changeActorModel(modelNames::greyRing, actor);
    changeActorModel(modelNames::greenRing, getActor(ringIds[0]));

    if (finished) {
        const float elapsed = runTime();
        const bool newBest = bestTime == 0.0f || elapsed < bestTime;
        if (newBest)
            bestTime = elapsed;
        keepRun(newBest);
    }
    post(makeMessage<MessageType::BestTime>(bestTime));
    runTicks_ = 0;
    if (ghostEnabled) {
        recording_.start(player->transform);
        moveGhost();
    }
    std::cout << "GameState was reset.\n";
}

// The target ring was passed: its time goes into the recording, and once there is a best run the
// split against it is posted.
void GameState::passRing()
{
    if (!ghostEnabled)
        return;
    const float now = runTime();
    recording_.recordRing(now);
    const std::vector<float>& bestRings = bestRun_.ringTimes();
    if (static_cast<std::size_t>(targetRing) < bestRings.size())
        post(makeMessage<MessageType::SplitTime>(now - bestRings[static_cast<std::size_t>(targetRing)]));
}

// A completed run that set the best time becomes the best run, unless it was too long to record;
// any other run's recording is dropped at the next start.
void GameState::keepRun(bool newBest)
{
    if (newBest && recording_.holdsRun())
        bestRun_ = std::move(recording_);
}

// The ghost shows the best run at the tick the current run has reached, and stays at the best
// run's last place once that run is over. It appears with the first best run.
void GameState::moveGhost()
{
    if (!bestRun_.holdsRun())
        return;
    if (!ghost_) {
        ghost_.emplace(uidFactory->generate(), modelNames::ghost);
        postModelChange(modelNames::ghost, *ghost_); // no instance to drop: the renderer starts it afresh
    }
    setActorTransform(*ghost_, bestRun_.transformAt(runTicks_));
}

Actor& GameState::getActor(UID id)
{
    auto found = std::find_if(actors.begin(), actors.end(), [id](const Actor& actor) { return actor.id == id; });
    if (found == actors.end())
        throw std::invalid_argument("ID invalid");
    return *found;
}

void GameState::addActor(std::string modelName, Transform transform)
{
    Actor actor{uidFactory->generate(), std::move(modelName)};
    actor.transform = transform;
    actors.push_back(actor);
    post(makeMessage<MessageType::ActorUpdate>(actor));
}

void GameState::setActorTransform(Actor& actor, Transform transform)
{
    actor.transform = transform;
    post(makeMessage<MessageType::ActorUpdate>(actor));
}

void GameState::postModelChange(std::string modelName, const Actor& actor)
{
    post(makeMessage<MessageType::ModelChange>(ModelChangeData{actor.id.value, std::move(modelName)}));
}

void GameState::changeActorModel(std::string modelName, Actor& actor)
{
    postModelChange(actor.modelName, actor);
    actor.modelName = std::move(modelName);
    post(makeMessage<MessageType::ActorUpdate>(actor));
}

void GameState::applyDebugGeometry(Actor& actor)
{
    actor.showDebug = debugGeometry;
    if (!debugGeometry && !actor.debugModelName.empty())
        postModelChange(actor.debugModelName, actor);
    setActorTransform(actor, actor.transform);
}
