/*
 * Turns one tick's presses into immediate effects and at most one change of activity. apply
 * settles quitting first, then looks up each press in the press table under the activity the tick
 * began with. Toggles, list keys and replay keys act at once; activity changes are collected and
 * only the winner is carried out, after the steering and the scrub keys are posted. Toggles and
 * activity changes send the whole PlayMode over the bus, the other effects send messages of their
 * own, and refusals go to the log.
 */
#include "app/PlayState.h"

#include "messaging/CourseListKey.h"
#include "messaging/Message.h"
#include "messaging/MessageBus.h"
#include "messaging/ReplayKey.h"

#include <ostream>

namespace {

using Press = TickCommand::Press;
using Activity = PlayMode::Activity;
using Does = PlayState::Does;

// Rows are filled by position, so the columns must stay in the order playing, paused, choosing,
// replaying.
struct PressRow {
    Press press;
    Does playing;
    Does paused;
    Does choosing; // the course list shows
    Does replaying;
};

// The press table. Quitting is the quit key held while neither the list nor a replay shows
// (PlayState::quits).
constexpr PressRow pressTable[] = {
    {Press::FreeCamera, Does::FreeCamera, Does::Refuse, Does::Nothing, Does::ReplayCamera},
    {Press::DebugGeometry, Does::DebugGeometry, Does::Refuse, Does::Nothing, Does::Nothing},
    {Press::Help, Does::Help, Does::Help, Does::Nothing, Does::Help},
    {Press::Reset, Does::Reset, Does::Refuse, Does::Nothing, Does::Nothing},
    {Press::Mute, Does::Mute, Does::Mute, Does::Mute, Does::Mute},
    {Press::Courses, Does::OpenList, Does::OpenList, Does::CloseList, Does::Nothing},
    {Press::Pause, Does::Pause, Does::Resume, Does::Nothing, Does::ReplayPause},
    {Press::ListUp, Does::Nothing, Does::Nothing, Does::ListUp, Does::Nothing},
    {Press::ListDown, Does::Nothing, Does::Nothing, Does::ListDown, Does::Nothing},
    {Press::ListChoose, Does::Nothing, Does::Nothing, Does::Choose, Does::Nothing},
    {Press::ListBack, Does::Nothing, Does::Nothing, Does::CloseList, Does::LeaveReplay},
    {Press::Quit, Does::Nothing, Does::Nothing, Does::CloseListByQuit, Does::LeaveReplayByQuit},
    {Press::Replay, Does::StartReplay, Does::StartReplay, Does::StartReplay, Does::LeaveReplay},
    {Press::ReplayFaster, Does::Nothing, Does::Nothing, Does::Nothing, Does::ReplayFaster},
    {Press::ReplaySlower, Does::Nothing, Does::Nothing, Does::Nothing, Does::ReplaySlower},
    {Press::ReplayCamera, Does::Nothing, Does::Nothing, Does::Nothing, Does::ReplayCamera},
};

Does whatPressDoes(Press press, Activity activity)
{
    for (const PressRow& row : pressTable) {
        if (row.press != press)
            continue;
        switch (activity) {
        case Activity::Playing: return row.playing;
        case Activity::Paused: return row.paused;
        case Activity::ChoosingCourse: return row.choosing;
        case Activity::Replaying: return row.replaying;
        }
    }
    // Reached when a press has no row: a new Press does nothing until it gets one.
    return Does::Nothing;
}

// Rests on the order of Does: Choose and everything after it change the activity, everything
// before it acts at once. A new immediate effect must be listed before Choose.
bool changesActivity(Does does)
{
    return does >= Does::Choose;
}

bool steers(const PlayerInput& input)
{
    return input.thrust != 0 || input.strafe != 0 || input.lift != 0 || input.yawDelta != 0.0 ||
        input.pitchDelta != 0.0;
}

// The key a refused press was, to name it.
Action actionOf(Press press)
{
    // The table answers three presses with Refuse, and Reset is the default here. Another Refuse
    // row needs its own case, or the log would name the reset key.
    switch (press) {
    case Press::FreeCamera: return Action::FreeCamera;
    case Press::DebugGeometry: return Action::DebugGeometry;
    default: return Action::Reset;
    }
}

} // namespace

// The stream is kept by reference, so it must outlive this object.
PlayState::PlayState(const KeyBindings& keyBindings, std::ostream& logStream) : keys{keyBindings}, log{logStream} {}

bool PlayState::apply(const TickCommand& command, MessageBus& bus, bool replayReady)
{
    // Comes first in every tick, since quits also updates quitClosedList; a tick that quits posts
    // nothing.
    if (quits(command))
        return false;
    // Read once, so presses in one tick do not see each other's changes: two Pause presses while
    // playing both mean Does::Pause, and the game pauses rather than pausing and resuming.
    const Activity activity = mode_.activity;
    std::optional<Does> activityChange;
    for (const TickCommand::Pressed& pressed : command.presses) {
        const Does does = whatPressDoes(pressed.press, activity);
        // The lowest Does wins, whatever order the presses came in. With Pause then Courses while
        // playing, OpenList replaces Pause, so the list opens over a running game and closing it
        // plays on.
        if (!changesActivity(does))
            act(does, pressed, bus);
        else if (!activityChange || does < *activityChange)
            activityChange = does;
    }
    // Judged by the activity at the start of the tick, so the tick that pauses or opens the list
    // still sends its steering.
    if (activity == Activity::Playing || activity == Activity::Replaying) {
        if (steers(command.steering))
            bus.post(makeMessage<MessageType::PlayerInput>(command.steering));
    }
    // pauseAsked yields to a change made by a press: if OpenList was chosen, the list opens and
    // the pause is dropped.
    if (activity == Activity::Playing && !activityChange && command.pauseAsked)
        activityChange = Does::Pause;
    if (activity == Activity::Replaying)
        followReplay(command, bus);
    if (activityChange)
        change(*activityChange, replayReady, bus);
    return true;
}

// A held scrub key moves the replay in every tick it is down; a replay the window's focus left
// holds still.
void PlayState::followReplay(const TickCommand& command, MessageBus& bus) const
{
    if (command.scrub != 0)
        bus.post(makeMessage<MessageType::ReplayKey>(command.scrub < 0 ? ReplayKey::Back : ReplayKey::Forward));
    if (command.pauseAsked)
        bus.post(makeMessage<MessageType::ReplayKey>(ReplayKey::Hold));
}

// The quit key that closed the list or left a replay quits only once it has been let go and
// pressed again.
bool PlayState::quits(const TickCommand& command)
{
    if (mode_.isChoosingCourse() || mode_.isReplaying())
        return false;
    // The flag lasts only while the key stays down. Closing the list with the quit key sets it;
    // the next tick with the key held keeps it and returns false; a tick with the key up clears
    // it; the next hold returns true.
    quitClosedList = quitClosedList && command.quitHeld;
    return command.quitHeld && !quitClosedList;
}

void PlayState::act(Does does, const TickCommand::Pressed& pressed, MessageBus& bus)
{
    switch (does) {
    case Does::Refuse: refuse(pressed); break;
    case Does::FreeCamera: flip(&PlayMode::freeCamera, bus); break;
    case Does::DebugGeometry: flip(&PlayMode::debugGeometry, bus); break;
    case Does::Help: flip(&PlayMode::help, bus); break;
    case Does::Mute: flip(&PlayMode::muted, bus); break;
    case Does::Reset: bus.post(makeMessage<MessageType::Reset>()); break;
    case Does::ListUp: bus.post(makeMessage<MessageType::CourseListKey>(CourseListKey::Up)); break;
    case Does::ListDown: bus.post(makeMessage<MessageType::CourseListKey>(CourseListKey::Down)); break;
    case Does::ReplayFaster: bus.post(makeMessage<MessageType::ReplayKey>(ReplayKey::Faster)); break;
    case Does::ReplaySlower: bus.post(makeMessage<MessageType::ReplayKey>(ReplayKey::Slower)); break;
    case Does::ReplayCamera: bus.post(makeMessage<MessageType::ReplayKey>(ReplayKey::Camera)); break;
    case Does::ReplayPause: bus.post(makeMessage<MessageType::ReplayKey>(ReplayKey::Pause)); break;
    default: break;
    }
}

// The pointer to member picks the bool of mode_ to toggle, so the four toggles share one path that
// also posts the result.
void PlayState::flip(bool PlayMode::*setting, MessageBus& bus)
{
    mode_.*setting = !(mode_.*setting);
    post(bus);
}

void PlayState::change(Does does, bool replayReady, MessageBus& bus)
{
    switch (does) {
    case Does::Choose: chooseCourse(bus); break;
    // Comes before LeaveReplay in Does, so when both are pressed in one tick the flag is still set
    // and the held quit key does not end the game in the next tick.
    case Does::LeaveReplayByQuit:
        quitClosedList = true;
        leaveReplay(bus);
        break;
    case Does::LeaveReplay: leaveReplay(bus); break;
    case Does::StartReplay:
        // The check for a run is made here: startReplay itself starts without asking.
        if (replayReady)
            startReplay(bus);
        else
            refuseReplay();
        break;
    case Does::CloseListByQuit:
        quitClosedList = true;
        closeCourseList(bus);
        break;
    case Does::CloseList: closeCourseList(bus); break;
    case Does::OpenList: openCourseList(bus); break;
    case Does::Pause: pause(bus); break;
    case Does::Resume: resume(bus); break;
    default: break;
    }
}

// In a pause a press that would change the race is not kept for later: the player hears why
// nothing happened.
void PlayState::refuse(const TickCommand::Pressed& pressed) const
{
    if (pressed.padButton)
        log << "The game is paused: the gamepad's " << pressed.padButton << " does nothing until you press Start."
            << std::endl;
    else
        log << "The game is paused: " << keys.name(actionOf(pressed.press)) << " does nothing until you press "
            << keys.name(Action::Pause) << "." << std::endl;
}

void PlayState::refuseReplay() const
{
    if (mode_.isChoosingCourse())
        log << "This course has no author's run to replay." << std::endl;
    else
        log << "No run has ended on this course yet: there is nothing to replay." << std::endl;
}

void PlayState::pause(MessageBus& bus)
{
    if (mode_.isPlaying())
        setActivity(Activity::Paused, bus);
}

void PlayState::resume(MessageBus& bus)
{
    if (mode_.activity == Activity::Paused)
        setActivity(Activity::Playing, bus);
}

void PlayState::openCourseList(MessageBus& bus)
{
    if (mode_.isChoosingCourse())
        return;
    // Must be read before setActivity overwrites the activity it depends on; closeCourseList uses
    // it to choose between Paused and Playing.
    pausedUnderList = !mode_.isPlaying();
    setActivity(Activity::ChoosingCourse, bus);
}

void PlayState::closeCourseList(MessageBus& bus)
{
    if (mode_.isChoosingCourse())
        setActivity(pausedUnderList ? Activity::Paused : Activity::Playing, bus);
}

// The course is chosen before the game goes on: it starts from its start line.
void PlayState::chooseCourse(MessageBus& bus)
{
    if (!mode_.isChoosingCourse())
        return;
    bus.post(makeMessage<MessageType::CourseListKey>(CourseListKey::Choose));
    setActivity(Activity::Playing, bus);
}

void PlayState::startReplay(MessageBus& bus)
{
    if (mode_.isReplaying())
        return;
    // Cleared before setActivity, so the one PlayMode it posts carries both changes. leaveReplay
    // does not turn the free camera back on.
    mode_.freeCamera = false;
    setActivity(Activity::Replaying, bus);
}

void PlayState::leaveReplay(MessageBus& bus)
{
    if (mode_.isReplaying())
        setActivity(Activity::Playing, bus);
}

void PlayState::setActivity(Activity activity, MessageBus& bus)
{
    mode_.activity = activity;
    post(bus);
}

void PlayState::post(MessageBus& bus) const
{
    bus.post(makeMessage<MessageType::PlayMode>(mode_));
}
