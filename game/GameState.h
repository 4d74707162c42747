#pragma once

#include "game/Actor.h"
#include "game/AuthorFlight.h"
#include "game/CollisionWorld.h"
#include "game/Course.h"
#include "game/FreeCamera.h"
#include "game/Player.h"
#include "game/Race.h"
#include "game/ReplayDirector.h"
#include "messaging/CourseListKey.h"
#include "messaging/IMessageBus.h"
#include "messaging/PlayMode.h"
#include "messaging/ReplayKey.h"
#include "messaging/RunStart.h"
#include "messaging/UIDFactory.h"

#include <cstdint>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// The game logic: the course's rings, the sky dome, the player and the ghost in a collision
// world, run by the race's rules. It hears input, what the game is doing and resets on the bus and tells the
// renderer everything by posting copies; it never calls the renderer. What it says for the player
// to read (the course flown, rings hit, resets, medals) goes to the log it is given.
class GameState : public IMessageBus {
public:
    // The simulation advances in fixed ticks at this rate, the one the player's per-tick
    // constants are written for; update() is one tick.
    static constexpr int ticksPerSecond = 60;
    static constexpr float tickTime = 1000.0f / ticksPerSecond; // milliseconds

    // Builds the course's rings, the sky dome and the player in the collision world, and posts
    // their announcements. No ring is the target until the first reset. Without the ghost, runs
    // are not recorded and neither the ghost nor split times are posted. `log` outlives the game.
    GameState(MessageBus* messageBus, std::ostream& log, const Course& course = standardCourse,
              bool ghostEnabled = true);
    // The same with every course the player can choose (at least one), flying `first` of them.
    // Each course keeps its own race: its best time, ghost and splits.
    GameState(MessageBus* messageBus, std::ostream& log, std::vector<Course> courses, std::size_t first,
              bool ghostEnabled);

    // Handles PlayerInput (the flyer's, or the free camera's while it flies), PlayMode, Reset and
    // the course list's and the replay's keys; ignores every other kind. While the mode is
    // Replaying a run is shown again (see startReplay) and the run being flown waits.
    void onNotify(std::shared_ptr<MessageBase> message) override;

    // One tick of the simulation (tickTime): player, camera, collision pass, ring test, run time.
    // Posts one camera transform: the chase camera's, or the free camera's while it flies.
    void update();

    // The first run of the course: as restartRun, said as the course's start, with the log's
    // line "Course: <name> (<n> rings)" and CourseStarted.
    void startCourse();
    // A new run from the start line, as the reset key asks: nothing of the run left is recorded.
    // Every start of a run (this one, the course's and the one after a finish) posts RunStarted,
    // then the flyer on the start line, the target ring 0 (TargetRing), the best time, the ghost
    // and the chase camera settled behind the flyer (unless the free camera flies): all in one
    // delivery.
    void restartRun();

    // The autopilot's flight of course `index`, which has no author's time: its time and run become
    // the course's author's, said on the log ("Autopilot: Hop in 3.65 s"); none if it could not
    // finish, said too. The course flown shows its medal to reach at once.
    void takeAutopilotAuthor(std::size_t index, std::optional<AuthorFlight> flight);

    // Whether there is a run to replay: with the course list open, the author's run of the course
    // under its cursor; otherwise the last run that ended on the course flown (finished, reset or
    // left for another course). A replay gives up the run being flown.
    bool hasReplay() const;
    // The replay shown, while one is.
    const std::optional<ReplayDirector>& replay() const { return replay_; }

    // The first actor with this id; throws std::invalid_argument("ID invalid") if none.
    // The player is not an actor of this list.
    const Actor& getActor(UID id) const;

    const std::vector<Actor>& worldActors() const { return actors; }
    // The course's rings in flying order.
    const std::vector<UID>& courseRingIds() const { return ringIds; }
    int targetRingIndex() const { return race().targetRing(); }
    const Player& player() const { return player_; }
    const CollisionWorld& collisions() const { return collisions_; }
    const Race& race() const { return races[current]; }
    const Course& course() const { return courses_[current]; }
    // What the game is doing, as last posted.
    const PlayMode& mode() const { return mode_; }
    const FreeCamera& freeCamera() const { return freeCamera_; }
    float bestSeconds() const { return race().bestTime(); }
    std::int64_t runTicks() const { return race().runTicks(); }
    // The ghost actor, once a best run exists.
    const std::optional<Actor>& ghost() const { return ghost_; }

private:
    std::vector<Actor> buildWorld(const Course& course);
    std::vector<Actor> buildRings(const Course& course);
    void switchCourse(std::size_t index);
    void dropRings();
    void dropGhost();
    void onPlayMode(const PlayMode& mode);
    void onCourseListKey(CourseListKey key);
    void onReplayKey(ReplayKey key);
    void startReplay(bool authorsRun);
    ReplayDirector::Recorded lastRunToReplay();
    ReplayDirector::Recorded authorsRunToReplay();
    void endReplay();
    void showReplay(const ReplayDirector::Shown& shown);
    void passReplayedRings(const ReplayDirector::Shown& shown);
    void showReplayTarget(int ring);
    void showCourseList(bool open);
    void postCourseList();
    Race& currentRace() { return races[current]; }
    const Race& currentRace() const { return races[current]; }
    Player makePlayer();
    void attachRingCollisions();
    void checkRingHits();
    void passRing();
    void showTarget(int ring);
    int ringCount() const;
    void updatePlayer();
    void postCamera(const Transform& camera);
    void showDebugGeometry();
    void finishRun();
    void postMedalTarget();
    void startRun(RunStart why);
    void moveGhost();
    Actor& actorOf(UID id);

    void announce(const Actor& actor);
    void setActorTransform(Actor& actor, const Transform& transform);
    void postModelChange(std::string modelName, const Actor& actor);
    void changeActorModel(std::string modelName, Actor& actor);
    void applyDebugGeometry(Actor& actor);

    std::ostream& log;
    UIDFactory ids; // the game's actors; the renderer names its objects apart
    Transform startLine;
    glm::dvec3 startAngles;
    CollisionWorld collisions_;
    std::vector<UID> ringIds;  // the course in flying order
    std::vector<Actor> actors; // the course's rings, then the sky dome
    Player player_;
    std::vector<Course> courses_;
    std::vector<Race> races; // one per course, in the same order
    std::size_t current;     // the course flown
    bool listOpen = false;   // the course list shows
    std::size_t listCursor = 0;
    PlayMode mode_;
    FreeCamera freeCamera_;
    Transform camera_;           // as last posted
    std::optional<Actor> ghost_; // replays the best run; no collision volume, not one of `actors`
    std::optional<ReplayDirector> replay_;
    int replayTarget = 0; // the ring the replay shows as the target
};
