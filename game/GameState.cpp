#include "game/GameState.h"

#include "game/Medals.h"
#include "messaging/CourseList.h"
#include "messaging/MedalTarget.h"
#include "messaging/Message.h"
#include "messaging/MessageBus.h"
#include "messaging/ModelChange.h"
#include "messaging/ModelNames.h"
#include "messaging/PlayerInput.h"
#include "messaging/PlayerUpdate.h"
#include "messaging/ReplayStatus.h"
#include "messaging/RingPassed.h"
#include "messaging/RunResult.h"
#include "messaging/TargetRing.h"

#include <glm/ext/matrix_transform.hpp>

#include <algorithm>
#include <iomanip>
#include <ostream>
#include <sstream>
#include <stdexcept>
#include <utility>

namespace {

// Collision volumes: cylinders along world Z, by half extents.
constexpr glm::vec3 playerRodHalfExtents{0.25f, 0.25f, 3.0f};
constexpr glm::vec3 ringDiscHalfExtents{3.1f, 3.1f, 0.15f}; // a disc 6.2 across and 0.3 thick

// Where the debug cylinder is drawn over a collision cylinder of these half extents, relative to
// its actor. The debug cylinder has radius debugCylinderRadius and length debugCylinderLength:
// the length comes out equal to the collision's, the radius twice the collision radius.
Transform debugPlacementOf(glm::vec3 halfExtents)
{
    const glm::vec3 scale{2.0f * halfExtents.x / debugCylinderRadius, 2.0f * halfExtents.y / debugCylinderRadius,
                          2.0f * halfExtents.z / debugCylinderLength};
    return Transform{glm::mat4{1.0f}, glm::vec3{0.0f}, scale};
}

Transform placementAboutUp(float yaw, glm::vec3 position)
{
    return Transform{glm::rotate(glm::mat4{1.0f}, yaw, glm::vec3{0.0f, 1.0f, 0.0f}), position, glm::vec3{1.0f}};
}

// The first actor of the list with this id; throws std::invalid_argument("ID invalid") if none.
template <typename Actors>
auto& findActor(Actors& actors, UID id)
{
    const auto found = std::find_if(actors.begin(), actors.end(), [id](const Actor& a) { return a.id() == id; });
    if (found == actors.end())
        throw std::invalid_argument("ID invalid");
    return *found;
}

std::string decimals(float seconds, int places)
{
    std::ostringstream text;
    text << std::fixed << std::setprecision(places) << seconds;
    return text.str();
}

} // namespace

GameState::GameState(MessageBus* messageBus, std::ostream& logStream, const Course& course, bool ghostEnabled)
    : GameState{messageBus, logStream, std::vector<Course>{course}, 0, ghostEnabled}
{
}

GameState::GameState(MessageBus* messageBus, std::ostream& logStream, std::vector<Course> courses, std::size_t first,
                     bool ghostEnabled)
    : IMessageBus{messageBus}, log{logStream}, startLine{placementAboutUp(courses.at(first).startYaw,
                                                                          courses[first].start)},
      startAngles{static_cast<double>(courses[first].startYaw), 0.0, 0.0}, actors{buildWorld(courses[first])},
      player_{makePlayer()}, courses_{std::move(courses)}, current{first}
{
    for (const Course& each : courses_)
        races.emplace_back(static_cast<int>(each.rings.size()), ticksPerSecond, ghostEnabled, each.authorTime,
                           each.authorRun);
    attachRingCollisions();
}

// The rings in flying order, then the sky dome, each announced.
std::vector<Actor> GameState::buildWorld(const Course& course)
{
    std::vector<Actor> world = buildRings(course);
    world.emplace_back(ids.generate(), modelNames::skydome);
    announce(world.back());
    return world;
}

std::vector<Actor> GameState::buildRings(const Course& course)
{
    std::vector<Actor> rings;
    for (const RingPlacement& ring : course.rings) {
        rings.emplace_back(ids.generate(), modelNames::greyRing, placementAboutUp(ring.yaw, ring.position));
        ringIds.push_back(rings.back().id());
        announce(rings.back());
    }
    return rings;
}

// A thin rod along world Z: the collision volumes never turn.
Player GameState::makePlayer()
{
    Player player{ids.generate(), modelNames::pelorin, startLine, Flight{startAngles}};
    player.setDebugModel(modelNames::cylinderZ, debugPlacementOf(playerRodHalfExtents));
    collisions_.addCylinder(player.id(), playerRodHalfExtents);
    announce(player);
    return player;
}

// Discs facing along world Z whatever the drawn ring's turn.
void GameState::attachRingCollisions()
{
    for (const UID ring : ringIds) {
        actorOf(ring).setDebugModel(modelNames::cylinderZ, debugPlacementOf(ringDiscHalfExtents));
        collisions_.addCylinder(ring, ringDiscHalfExtents);
    }
}

void GameState::onNotify(std::shared_ptr<MessageBase> message)
{
    switch (message->type) {
    case MessageType::PlayerInput:
        if (replay_) {
            if (replay_->status().camera == ReplayStatus::Camera::Free)
                freeCamera_.fly(payloadOf<MessageType::PlayerInput>(message));
        } else if (mode_.freeCamera) {
            freeCamera_.fly(payloadOf<MessageType::PlayerInput>(message));
        } else {
            player_.applyInput(payloadOf<MessageType::PlayerInput>(message));
        }
        break;
    case MessageType::PlayMode: onPlayMode(payloadOf<MessageType::PlayMode>(message)); break;
    case MessageType::Reset: restartRun(); break;
    case MessageType::CourseListKey: onCourseListKey(payloadOf<MessageType::CourseListKey>(message)); break;
    case MessageType::ReplayKey: onReplayKey(payloadOf<MessageType::ReplayKey>(message)); break;
    default: break;
    }
}

// The free camera takes over where the chase camera looks; the course list opens on the course
// flown. A replay asked for in the list shows the author's run of the course under its cursor,
// which becomes the course flown.
void GameState::onPlayMode(const PlayMode& mode)
{
    const PlayMode before = std::exchange(mode_, mode);
    const std::size_t chosen = listCursor;
    if (mode.freeCamera && !before.freeCamera)
        freeCamera_.begin(camera_);
    if (mode.debugGeometry != before.debugGeometry)
        showDebugGeometry();
    if (mode.isChoosingCourse() != listOpen)
        showCourseList(mode.isChoosingCourse());
    if (mode.isReplaying() && !replay_) {
        if (before.isChoosingCourse() && chosen != current)
            switchCourse(chosen);
        startReplay(before.isChoosingCourse());
    } else if (!mode.isReplaying() && replay_) {
        endReplay();
    }
}

void GameState::showDebugGeometry()
{
    for (Actor& actor : actors)
        applyDebugGeometry(actor);
    applyDebugGeometry(player_);
}

void GameState::update()
{
    if (replay_) {
        showReplay(replay_->tick());
        return;
    }
    for (const Actor& actor : actors)
        if (actor.hasDebugModel())
            collisions_.moveTo(actor.id(), actor.transform().position);
    updatePlayer();
    currentRace().tick(player_.transform());
    moveGhost();
    collisions_.detect();
    checkRingHits();
    // After the ring test: when the last ring reset the run, the renderer has heard the new run
    // (RunStarted) before it aims the trails at the player's new place.
    post(makeMessage<MessageType::PlayerUpdate>(player_.playerUpdate()));
    post(makeMessage<MessageType::CurrentTime>(currentRace().runTime()));
}

void GameState::updatePlayer()
{
    player_.update();
    collisions_.moveTo(player_.id(), player_.transform().position);
    announce(player_);
    postCamera(mode_.freeCamera ? freeCamera_.transform() : player_.chaseCameraTransform());
}

void GameState::postCamera(const Transform& camera)
{
    camera_ = camera;
    post(makeMessage<MessageType::CameraTransform>(camera));
}

// The target counts as flown through as soon as the player's rod and its disc come close (see
// CollisionWorld::touching). The target advances by one ring at most.
void GameState::checkRingHits()
{
    const UID target = ringIds[static_cast<std::size_t>(currentRace().targetRing())];
    bool hit = false;
    for (const UID other : collisions_.touching(player_.id())) {
        if (other != target)
            continue;
        log << "Hit current target ring!\n";
        hit = true;
        if (currentRace().isLastTarget())
            log << "This was the last ring.\n";
    }
    if (!hit)
        return;
    passRing();
    if (currentRace().isLastTarget()) {
        log << "Wind condition hit! Resetting game. :)\n";
        finishRun();
        startRun(RunStart::Finish);
        return;
    }
    changeActorModel(modelNames::greyRing, actorOf(target));
    currentRace().advanceTarget();
    showTarget(currentRace().targetRing());
}

// The pass is posted, and once there is a best run, the split at the ring just passed.
void GameState::passRing()
{
    post(makeMessage<MessageType::RingPassed>(RingPassed{currentRace().targetRing(), ringCount()}));
    if (const std::optional<float> split = currentRace().passTarget())
        post(makeMessage<MessageType::SplitTime>(*split));
}

// The ring turns green and its place is posted.
void GameState::showTarget(int ring)
{
    Actor& target = actorOf(ringIds[static_cast<std::size_t>(ring)]);
    changeActorModel(modelNames::greenRing, target);
    post(makeMessage<MessageType::TargetRing>(
        TargetRing{ring, ringCount(), target.transform().position, course().hintOf(static_cast<std::size_t>(ring))}));
}

int GameState::ringCount() const
{
    return static_cast<int>(ringIds.size());
}

void GameState::startCourse()
{
    log << "Course: " << course().name << " (" << ringCount() << (ringCount() == 1 ? " ring)\n" : " rings)\n");
    post(makeMessage<MessageType::CourseStarted>(course().name));
    postMedalTarget();
    startRun(RunStart::CourseStart);
}

// The list opens on the course flown now; its cursor stops at either end.
void GameState::onCourseListKey(CourseListKey key)
{
    if (!listOpen)
        return;
    switch (key) {
    case CourseListKey::Up: listCursor = listCursor > 0 ? listCursor - 1 : 0; break;
    case CourseListKey::Down: listCursor = std::min(listCursor + 1, courses_.size() - 1); break;
    case CourseListKey::Choose:
        listOpen = false;
        switchCourse(listCursor);
        break;
    }
    postCourseList();
}

void GameState::showCourseList(bool open)
{
    listOpen = open;
    listCursor = current;
    postCourseList();
}

void GameState::postCourseList()
{
    CourseList list{{}, static_cast<int>(listCursor), listOpen};
    for (std::size_t index = 0; index < courses_.size(); ++index)
        list.entries.push_back(CourseEntry{courses_[index].name, static_cast<int>(courses_[index].rings.size()),
                                           races[index].bestTime(), races[index].authorTime().value_or(0.0f),
                                           races[index].bestMedal(), races[index].isAutopilotAuthor()});
    post(makeMessage<MessageType::CourseList>(std::move(list)));
}

// Another course's rings take the place of this one's, and its race goes on from where it was
// left: its best time and its ghost. The run starts from its start line, whichever course it is.
void GameState::switchCourse(std::size_t index)
{
    if (index != current) {
        dropRings();
        dropGhost();
        current = index;
        startLine = placementAboutUp(course().startYaw, course().start);
        startAngles = glm::dvec3{static_cast<double>(course().startYaw), 0.0, 0.0};
        std::vector<Actor> rings = buildRings(course());
        actors.insert(actors.begin(), std::make_move_iterator(rings.begin()), std::make_move_iterator(rings.end()));
        attachRingCollisions();
        if (mode_.debugGeometry)
            for (const UID ring : ringIds)
                applyDebugGeometry(actorOf(ring));
    }
    startCourse();
}

// The rings leave the picture and the collision world.
void GameState::dropRings()
{
    for (const UID ring : ringIds) {
        const Actor& actor = actorOf(ring);
        if (actor.showsDebug())
            postModelChange(actor.debugModelName(), actor);
        postModelChange(actor.modelName(), actor);
        collisions_.remove(ring);
    }
    std::erase_if(actors, [this](const Actor& actor) {
        return std::find(ringIds.begin(), ringIds.end(), actor.id()) != ringIds.end();
    });
    ringIds.clear();
}

// The ghost belongs to the course's best run: the next course brings its own, if it has one.
void GameState::dropGhost()
{
    if (!ghost_)
        return;
    post(makeMessage(MessageType::GhostRemoved));
    ghost_.reset();
}

void GameState::restartRun()
{
    startRun(RunStart::Reset);
}

// The run just ended may become the best time: RunFinished says so before the next run starts.
void GameState::finishRun()
{
    const RunResult result = currentRace().finish();
    post(makeMessage<MessageType::RunFinished>(result));
    if (const std::optional<float> author = currentRace().authorTime())
        log << "Medal: " << medalName(result.medal) << " (author " << decimals(*author, 2) << " s)\n";
    postMedalTarget();
}

// The medal to reach next, and whose run the ghost flies.
void GameState::postMedalTarget()
{
    const Race& race = currentRace();
    const Medal next = race.nextMedal();
    const float seconds = next == Medal::None ? 0.0f : medals::timeFor(next, *race.authorTime());
    post(makeMessage<MessageType::MedalTarget>(
        MedalTarget{next, seconds, race.isAuthorGhost(), race.authorTime().has_value()}));
}

// Everything that jumps to the start line is posted right after RunStarted, so that a listener
// hears the jump and the new places in the same delivery.
void GameState::startRun(RunStart why)
{
    player_.restart(startLine, startAngles);
    post(makeMessage<MessageType::RunStarted>(why));
    announce(player_);
    for (Actor& actor : actors)
        if (actor.modelName() == modelNames::greenRing)
            changeActorModel(modelNames::greyRing, actor);
    showTarget(0);
    post(makeMessage<MessageType::BestTime>(currentRace().bestTime()));
    currentRace().restart(player_.transform());
    moveGhost();
    // The chase camera is settled behind the flyer from the run's first picture on.
    if (!mode_.freeCamera)
        postCamera(player_.chaseCameraTransform());
    log << "GameState was reset.\n";
}

// The ghost shows the best run at the tick the current run has reached, in one message a tick. It
// appears with the first best run.
void GameState::moveGhost()
{
    const std::optional<Transform> place = currentRace().ghostPlace();
    if (!place)
        return;
    if (!ghost_)
        ghost_.emplace(ids.generate(), modelNames::ghost);
    ghost_->setTransform(*place);
    post(makeMessage<MessageType::GhostMoved>(*place));
}

const Actor& GameState::getActor(UID id) const
{
    return findActor(actors, id);
}

Actor& GameState::actorOf(UID id)
{
    return findActor(actors, id);
}

void GameState::announce(const Actor& actor)
{
    post(makeMessage<MessageType::ActorUpdate>(actor.actorUpdate()));
}

void GameState::setActorTransform(Actor& actor, const Transform& transform)
{
    actor.setTransform(transform);
    announce(actor);
}

void GameState::postModelChange(std::string modelName, const Actor& actor)
{
    post(makeMessage<MessageType::ModelChange>(ModelChange{actor.id().value, std::move(modelName)}));
}

void GameState::changeActorModel(std::string modelName, Actor& actor)
{
    postModelChange(actor.modelName(), actor);
    actor.setModelName(std::move(modelName));
    announce(actor);
}

void GameState::applyDebugGeometry(Actor& actor)
{
    actor.setShowDebug(mode_.debugGeometry);
    if (!mode_.debugGeometry && actor.hasDebugModel())
        postModelChange(actor.debugModelName(), actor);
    announce(actor);
}

bool GameState::hasReplay() const
{
    if (listOpen)
        return races[listCursor].authorRun().holdsRun();
    return currentRace().lastRun().holdsRun();
}

// While the replay's free camera flies, its speed and scrub keys rest: they may be flying keys.
void GameState::onReplayKey(ReplayKey key)
{
    const bool restsInFreeCamera =
        key == ReplayKey::Faster || key == ReplayKey::Slower || key == ReplayKey::Back || key == ReplayKey::Forward;
    if (!replay_ || (restsInFreeCamera && replay_->status().camera == ReplayStatus::Camera::Free) ||
        !replay_->press(key))
        return;
    if (key == ReplayKey::Camera && replay_->status().camera == ReplayStatus::Camera::Free)
        freeCamera_.begin(camera_);
    post(makeMessage<MessageType::ReplayStatus>(replay_->status()));
}

// The run being flown is given up for the replay. Everything jumps to the replay's first tick in
// one delivery, as at a run's start.
void GameState::startReplay(bool authorsRun)
{
    currentRace().dropRun();
    replay_.emplace(course(), authorsRun ? authorsRunToReplay() : lastRunToReplay(), Player::topSpeed);
    post(makeMessage<MessageType::RunStarted>(RunStart::Replay));
    if (ghost_ && !replay_->replay().ghost())
        post(makeMessage<MessageType::GhostRemoved>());
    replayTarget = -1;
    showReplayTarget(0);
    post(makeMessage<MessageType::ReplayStatus>(replay_->status()));
    showReplay(replay_->now());
}

// "Replay: Sky Spiral, 16.583 s (finished)", or "(abandoned at ring 3)".
ReplayDirector::Recorded GameState::lastRunToReplay()
{
    const Race& race = currentRace();
    const Race::RunEnd& end = race.lastRunEnd();
    log << "Replay: " << course().name << ", " << decimals(end.seconds, 3) << " s ";
    if (end.finished)
        log << "(finished)\n";
    else
        log << "(abandoned at ring " << end.ring + 1 << ")\n";
    return ReplayDirector::Recorded{race.lastRun(), race.lastRunGhost(),
                                    end.finished ? std::optional<RunResult>{end.result} : std::nullopt};
}

ReplayDirector::Recorded GameState::authorsRunToReplay()
{
    const Race& race = currentRace();
    const float seconds = race.authorTime().value_or(static_cast<float>(race.authorRun().tickCount()) /
                                                     static_cast<float>(ticksPerSecond));
    log << "Replay: " << course().name << ", " << decimals(seconds, 3) << " s (author)\n";
    return ReplayDirector::Recorded{race.authorRun(), {}, std::nullopt};
}

// Nothing of the replay counts: the flyer starts a new run from the start line.
void GameState::endReplay()
{
    replay_.reset();
    startRun(RunStart::Reset);
}

// The tick of the replay as a tick of play posts it: the flyer, the ghost, the camera, the rings
// passed, the trails' aim and the clock.
void GameState::showReplay(const ReplayDirector::Shown& shown)
{
    ActorUpdate flyer = player_.actorUpdate();
    flyer.transform = shown.flyer;
    post(makeMessage<MessageType::ActorUpdate>(std::move(flyer)));
    if (shown.ghost)
        post(makeMessage<MessageType::GhostMoved>(*shown.ghost));
    if (shown.cut)
        post(makeMessage<MessageType::CameraCut>());
    postCamera(shown.camera ? *shown.camera : freeCamera_.transform());
    passReplayedRings(shown);
    showReplayTarget(shown.target);
    post(makeMessage<MessageType::PlayerUpdate>(shown.player));
    post(makeMessage<MessageType::CurrentTime>(shown.seconds));
}

// Each ring passed going forward chimes as it did, with its split; the last one of a finished run
// with the finish.
void GameState::passReplayedRings(const ReplayDirector::Shown& shown)
{
    for (int ring = shown.firstPassed; ring < shown.target; ++ring) {
        post(makeMessage<MessageType::RingPassed>(RingPassed{ring, ringCount()}));
        if (const std::optional<float> split = replay_->splitAt(ring))
            post(makeMessage<MessageType::SplitTime>(*split));
        if (ring + 1 == ringCount() && replay_->finish())
            post(makeMessage<MessageType::RunFinished>(*replay_->finish()));
    }
}

// The ring approached is green, as in play; past the last ring none is.
void GameState::showReplayTarget(int ring)
{
    if (ring == replayTarget)
        return;
    if (replayTarget >= 0 && replayTarget < ringCount())
        changeActorModel(modelNames::greyRing, actorOf(ringIds[static_cast<std::size_t>(replayTarget)]));
    else
        for (Actor& actor : actors)
            if (actor.modelName() == modelNames::greenRing)
                changeActorModel(modelNames::greyRing, actor);
    replayTarget = ring;
    if (ring < ringCount())
        showTarget(ring);
}

void GameState::takeAutopilotAuthor(std::size_t index, std::optional<AuthorFlight> flight)
{
    Course& flown = courses_.at(index);
    if (!flight) {
        log << "Autopilot: " << flown.name << " could not be finished within ten minutes; it flies without medals.\n";
        return;
    }
    log << "Autopilot: " << flown.name << " in " << decimals(flight->seconds, 2) << " s\n";
    flown.authorTime = flight->seconds;
    races[index].takeAutopilotAuthor(flight->seconds, std::move(flight->run));
    if (index == current)
        postMedalTarget();
    if (listOpen)
        postCourseList();
}
