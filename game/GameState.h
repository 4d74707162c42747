#pragma once

#include "game/Actor.h"
#include "game/Player.h"
#include "game/RunRecording.h"
#include "messaging/IMessageBus.h"
#include "messaging/UIDFactory.h"

#include <glm/vec3.hpp>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class btCollisionWorld;
class btCollisionDispatcher;
class btDefaultCollisionConfiguration;
struct btDbvtBroadphase;

// The game logic: the ring course, the player, the collision world, the run timer and the
// best time. It hears input, toggles and resets on the bus and tells the renderer everything
// by posting; it never calls the renderer. It knows no clock: time is the number of ticks run.
class GameState : public IMessageBus {
public:
    // The simulation advances in fixed ticks at this rate, the one the player's per-tick
    // constants are written for; update() is one tick.
    static constexpr int ticksPerSecond = 60;
    static constexpr float tickTime = 1000.0f / ticksPerSecond; // milliseconds

    // Builds the collision world, the 17 rings, the sky dome and the player, and posts their
    // announcements. No ring is the target until the first reset.
    GameState(MessageBus* messageBus, UIDFactory* uids);
    ~GameState() override;

    // Handles PlayerInput (while the debug camera is off), ToggleDebugCamera,
    // ToggleDebugGeometry and Reset; ignores every other kind.
    void onNotify(std::shared_ptr<MessageBase> message) override;

    // One tick of the simulation: actors, player, collision pass, ring test, run time. The
    // application passes tickTime.
    void update(float frameTime);

    // Starts a new run with ring 0 as target; when `finished`, the run just ended may become
    // the best time. Posts the best time on every reset.
    void reset(bool finished);

    // The "ghost" setting, before the first reset: off, runs are not recorded and neither the
    // ghost nor split times are posted.
    void setGhostEnabled(bool enabled) { ghostEnabled = enabled; }

    // The first actor with this id; throws std::invalid_argument("ID invalid") if none.
    // The player is not an actor of this list.
    Actor& getActor(UID id);

    // Read access for tests and tools. The members the game's design names keep their names, so
    // their accessors take other plain ones.
    const std::vector<Actor>& worldActors() const { return actors; }
    const std::vector<UID>& courseRingIds() const { return ringIds; }
    int targetRingIndex() const { return targetRing; }
    const std::shared_ptr<Player>& sharedPlayer() const { return player; }
    const std::shared_ptr<btCollisionWorld>& sharedCollisionWorld() const { return collisionWorld; }
    bool isDebugCamera() const { return debugCamera; }
    bool isDebugGeometry() const { return debugGeometry; }
    float bestSeconds() const { return bestTime; }
    std::int64_t runTicks() const { return runTicks_; }
    const RunRecording& recording() const { return recording_; }
    // The recording the ghost replays; holdsRun() is false while there is none.
    const RunRecording& bestRun() const { return bestRun_; }
    // The ghost actor, once a best run exists.
    const std::optional<Actor>& ghost() const { return ghost_; }

private:
    void buildCourse();
    glm::vec3 buildRingCircle(glm::vec3 centre, float climb);
    void createPlayer();
    void attachRingCollisions();
    void checkRingHits();
    void updatePlayer(float frameTime);
    void toggleDebugGeometry();
    float runTime() const;
    void passRing();
    void keepRun(bool newBest);
    void moveGhost();

    void addActor(std::string modelName, Transform transform);
    void setActorTransform(Actor& actor, Transform transform);
    void postModelChange(std::string modelName, const Actor& actor);
    void changeActorModel(std::string modelName, Actor& actor);
    void applyDebugGeometry(Actor& actor);

    UIDFactory* uidFactory;    // not owned; shared with the renderer
    std::vector<Actor> actors; // the 17 rings, then the sky dome
    std::vector<UID> ringIds;  // the course in flying order
    int targetRing = 0;        // index into ringIds
    std::shared_ptr<Player> player;
    // The world only points at these three; they must outlive it.
    std::unique_ptr<btDefaultCollisionConfiguration> collisionConfiguration;
    std::unique_ptr<btCollisionDispatcher> dispatcher;
    std::unique_ptr<btDbvtBroadphase> broadphase;
    std::shared_ptr<btCollisionWorld> collisionWorld;
    bool debugCamera = false;
    bool debugGeometry = false;
    std::int64_t runTicks_ = 0; // updates since the start of the run
    float bestTime = 0.0f;      // seconds; 0 until a run is completed
    bool ghostEnabled = true;
    RunRecording recording_;     // the run being flown
    RunRecording bestRun_;       // the fastest completed run that could be recorded
    std::optional<Actor> ghost_; // replays bestRun_; no collision object, not one of `actors`
};
