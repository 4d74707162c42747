#pragma once

#include "messaging/CourseList.h"
#include "messaging/MedalTarget.h"
#include "messaging/MessageBase.h"
#include "messaging/PlayMode.h"
#include "messaging/ReplayStatus.h"
#include "scene/HudKeys.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

// What the HUD shows, kept from the bus: the times, the target ring's count, the course, the medals,
// the split of the last ring and how long it still shows, the course list, the paused line and the
// help lines on or off. No GL: Hud draws these values as text.
class HudValues {
public:
    // Without the guide (ViewSettings::guide) no ring count shows, and without hints no hint.
    explicit HudValues(bool guide = true, bool hints = true) : ringCountShown{guide}, hintsShown{hints} {}

    // A message of the bus; the kinds the HUD does not show are let by. A split belongs to the run
    // it was flown in: a reset takes it away, a finished run's stays up, as it was earned. A finish
    // on a course with medals shows the medal won, none included.
    void hear(const std::shared_ptr<MessageBase>& message);

    // The keys as they are bound: the help text's lines, the key that shows them and the one that
    // ends a pause. Until this is called, no help lines, F3 and P.
    void setKeyNames(const HudKeys& names) { keys_ = names; }
    const HudKeys& keys() const { return keys_; }

    // Paused (or choosing a course), replaying and the help lines, from what the game is doing.
    void setMode(const PlayMode& mode);
    bool isPaused() const { return paused; }
    // The help text's lines for what the game is doing: a replay's own while one shows.
    const std::vector<std::string>& helpLines() const;
    // While a replay shows, its line: "Replay  x1/2  trackside", "  paused" after it while it is;
    // otherwise "".
    void setReplayStatus(const ReplayStatus& status) { replay = status; }
    std::string replayLine() const;
    // "Paused: press P to go on"
    std::string pausedLine() const;

    // One simulation tick passed: the split counts down.
    void tick();
    // Shows a split (this run minus the best run, seconds) for splitTicks ticks.
    void showSplit(float seconds);
    void clearSplit();
    // The split shown now, or none.
    std::optional<float> shownSplit() const;
    static constexpr int splitTicks = 120; // two seconds of game time

    // The times line's values, in seconds (the best is 0 while there is none).
    void setCurrentTime(float seconds) { currentTime = seconds; }
    void setBestTime(float seconds) { bestTime = seconds; }
    // The ring to fly through next, from 0, of ringCount: "Ring 3/17" for ring 2 of 17. Nothing
    // shows before the first.
    void setTargetRing(int ring, int ringCount);
    // The count as drawn, or "" while none shows.
    const std::string& ringCountText() const { return ringCount; }
    // The target ring's hint while it is the target, or "" (none, or hints off).
    const std::string& hintLine() const { return hint; }
    // The next medal to reach, "Gold 21.40", or "" for a course without medals or with every
    // medal won; and whether the ghost is the author's run, which the split line then says.
    void setMedalTarget(const MedalTarget& target) { medalTarget_ = target; }
    std::string medalTargetText() const;
    bool isAuthorGhost() const { return medalTarget_.authorGhost; }
    bool hasMedals() const { return medalTarget_.hasMedals; }
    // The medal a finished run won, shown for medalTicks ticks: "Medal: gold".
    void showMedal(Medal medal);
    std::optional<std::string> shownMedal() const;
    static constexpr int medalTicks = 180;

    // The course flown, named beside the ring count.
    void setCourseName(std::string name) { courseName_ = std::move(name); }
    const std::string& courseName() const { return courseName_; }
    // The course list as the game last posted it, and its rows as drawn, a column each: "Sky
    // Spiral", "17 rings", "best 16.583" (or "best -"), the one under the cursor marked; then the
    // line of its keys.
    struct CourseRow {
        std::string name;
        std::string rings;
        std::string best;
        std::string author; // "author 15.98", or "" for a course without an author time
        std::string medal;  // "gold", "" while none is won
        bool chosen = false;
    };
    void setCourseList(CourseList list) { courseList_ = std::move(list); }
    bool isCourseListShown() const { return courseList_.open; }
    std::vector<CourseRow> courseRows() const;
    std::string courseListKeys() const; // "Up/Down: choose   Enter: fly   Tab: back"

    float currentSeconds() const { return currentTime; }
    float bestSeconds() const { return bestTime; }
    bool isHelpShown() const { return showHelp; }

private:
    bool ringCountShown;
    float currentTime = 0.0f; // seconds
    float bestTime = 0.0f;    // seconds; 0 while there is none
    bool showHelp = false;
    bool hintsShown;
    std::string ringCount; // "Ring 3/17", or empty
    std::string hint;      // the target ring's
    std::string courseName_;
    MedalTarget medalTarget_;
    Medal medal_ = Medal::None;
    int medalTicksLeft = 0;
    CourseList courseList_;
    bool paused = false;
    bool replaying = false;
    ReplayStatus replay;
    HudKeys keys_;
    float split = 0.0f;     // seconds, negative when ahead of the best run
    int splitTicksLeft = 0; // ticks the split is still shown
};
