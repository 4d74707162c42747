#pragma once

#include "app/KeyBindings.h"
#include "app/TickCommand.h"
#include "messaging/PlayMode.h"

#include <iosfwd>
#include <optional>

class MessageBus;

// What the game is doing (PlayMode: playing, paused, choosing a course or replaying, which camera,
// the debug geometry, the help, the mute), kept here only and posted whole on every change, so
// every participant hears each change in the order it happened. What a press does in each activity
// is one table here: while the game is paused the presses that do not touch the race act at once
// (help, mute, the pause key, which resumes, the courses key), and one that would change the race
// (reset, free camera, debug geometry) does nothing and is said on `log`; the steering waits for
// the game to go on. While the course list shows, only its own keys, the replay key and the mute
// act. While a replay shows, its keys, the help, the mute and the steering (for its free camera)
// act; the replay key or the quit key leaves it, and that quit key quits only when pressed again.
class PlayState {
public:
    // What a press does; the activity changes come last in a tick and the first one wins.
    enum class Does : std::uint8_t {
        Nothing,
        Refuse, // said on the log: the game is paused
        FreeCamera,
        DebugGeometry,
        Help,
        Mute,
        Reset,
        ListUp,
        ListDown,
        ReplayFaster,
        ReplaySlower,
        ReplayCamera,
        ReplayPause,
        // The activity changes, the one that wins first.
        Choose,
        LeaveReplayByQuit, // and the quit key quits only once let go and pressed again
        LeaveReplay,
        StartReplay, // when there is a run to replay; said on the log when there is none
        CloseListByQuit,
        CloseList,
        OpenList,
        Pause,
        Resume,
    };

    // `keys` name the presses the log speaks of.
    PlayState(const KeyBindings& keys, std::ostream& log);

    const PlayMode& mode() const { return mode_; }
    bool isPaused() const { return mode_.isStill(); }
    bool isCourseListOpen() const { return mode_.isChoosingCourse(); }

    // Does what the tick's presses do in what the game is doing now, posts the steering while it
    // plays or replays, then the tick's one change of activity, if any. `replayReady` says whether
    // there is a run to replay now (GameState::hasReplay). Returns false when the player has asked
    // to quit: nothing else happens in this tick.
    bool apply(const TickCommand& command, MessageBus& bus, bool replayReady = false);

    // The activity changes, each posted; pausing a paused game or resuming a running one posts
    // nothing. The list pauses the game (if it was not paused) and shows. Closing it returns to
    // what the game was doing when it opened: a paused game stays paused, a running one goes on.
    // Choosing a course flies it, from either.
    void pause(MessageBus& bus);
    void resume(MessageBus& bus);
    void openCourseList(MessageBus& bus);
    void closeCourseList(MessageBus& bus);
    void chooseCourse(MessageBus& bus);
    // A replay starts from any other activity, the free camera put away; leaving it plays on.
    void startReplay(MessageBus& bus);
    void leaveReplay(MessageBus& bus);

private:
    bool quits(const TickCommand& command);
    void followReplay(const TickCommand& command, MessageBus& bus) const;
    void act(Does does, const TickCommand::Pressed& pressed, MessageBus& bus);
    void flip(bool PlayMode::*setting, MessageBus& bus);
    void change(Does does, bool replayReady, MessageBus& bus);
    void refuseReplay() const;
    void refuse(const TickCommand::Pressed& pressed) const;
    void post(MessageBus& bus) const;
    void setActivity(PlayMode::Activity activity, MessageBus& bus);

    KeyBindings keys;
    std::ostream& log;
    PlayMode mode_;
    bool pausedUnderList = false; // the game was paused when the list opened
    bool quitClosedList = false;  // the quit key closed the course list or the replay and is still held
};
