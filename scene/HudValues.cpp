/*
 * Turns bus messages into stored HUD state and formats that state as text on request. hear()
 * routes each kind to a setter, and the line builders read the stored values without changing
 * them. The split and the medal are timed: showing one sets a countdown that tick() lowers, and
 * the shown* methods return nothing once it reaches zero. PlayMode decides whether the replay
 * texts apply, whatever ReplayStatus was last heard.
 */
#include "scene/HudValues.h"

#include "messaging/Message.h"
#include "messaging/RunResult.h"
#include "messaging/RunStart.h"
#include "messaging/TargetRing.h"

#include <iomanip>
#include <sstream>
#include <utility>

void HudValues::hear(const std::shared_ptr<MessageBase>& message)
{
    switch (message->type) {
    case MessageType::PlayMode: setMode(payloadOf<MessageType::PlayMode>(message)); break;
    case MessageType::CurrentTime: setCurrentTime(payloadOf<MessageType::CurrentTime>(message)); break;
    case MessageType::BestTime: setBestTime(payloadOf<MessageType::BestTime>(message)); break;
    case MessageType::SplitTime: showSplit(payloadOf<MessageType::SplitTime>(message)); break;
    case MessageType::TargetRing: {
        const TargetRing& target = payloadOf<MessageType::TargetRing>(message);
        if (ringCountShown)
            setTargetRing(target.ring, target.ringCount);
        // Set outside the guide check, so hints still show with the guide off. Each new target
        // replaces the hint, so a ring without one clears the last ring's.
        hint = hintsShown ? target.hint : "";
        break;
    }
    case MessageType::RunStarted:
        if (const RunStart why = payloadOf<MessageType::RunStarted>(message);
            why == RunStart::Reset || why == RunStart::Replay)
            clearSplit();
        break;
    case MessageType::RunFinished:
        // Relies on the last MedalTarget heard, so that message has to arrive before the finish
        // for the medal to show.
        if (hasMedals())
            showMedal(payloadOf<MessageType::RunFinished>(message).medal);
        break;
    case MessageType::CourseStarted: setCourseName(payloadOf<MessageType::CourseStarted>(message)); break;
    case MessageType::CourseList: setCourseList(payloadOf<MessageType::CourseList>(message)); break;
    case MessageType::MedalTarget: setMedalTarget(payloadOf<MessageType::MedalTarget>(message)); break;
    case MessageType::ReplayStatus: setReplayStatus(payloadOf<MessageType::ReplayStatus>(message)); break;
    default: break;
    }
}

std::vector<HudValues::CourseRow> HudValues::courseRows() const
{
    std::vector<CourseRow> rows;
    for (std::size_t index = 0; index < courseList_.entries.size(); ++index) {
        const CourseEntry& entry = courseList_.entries[index];
        std::ostringstream best;
        best << "best ";
        // Zero means no best time yet and gives "best -"; 16.583 gives "best 16.583". The author
        // column is instead left empty without a time.
        if (entry.bestSeconds > 0.0f)
            best << std::fixed << std::setprecision(3) << entry.bestSeconds;
        else
            best << "-";
        std::ostringstream author;
        if (entry.authorSeconds > 0.0f)
            author << (entry.autopilotAuthor ? "autopilot " : "author ") << std::fixed << std::setprecision(2)
                   << entry.authorSeconds;
        rows.push_back(CourseRow{entry.name, std::to_string(entry.ringCount) + " rings", best.str(), author.str(),
                                 entry.bestMedal == Medal::None ? "" : medalName(entry.bestMedal),
                                 static_cast<int>(index) == courseList_.selected});
    }
    return rows;
}

std::string HudValues::courseListKeys() const
{
    return keys_.listUpKey + "/" + keys_.listDownKey + ": choose   " + keys_.listChooseKey + ": fly   " +
        keys_.coursesKey + ": back";
}

void HudValues::setMode(const PlayMode& mode)
{
    paused = mode.isStill();
    replaying = mode.isReplaying();
    showHelp = mode.help;
}

const std::vector<std::string>& HudValues::helpLines() const
{
    return replaying ? keys_.replayHelpLines : keys_.helpLines;
}

std::string HudValues::replayLine() const
{
    if (!replaying)
        return "";
    std::ostringstream line;
    line << "Replay  x";
    if (replay.speed < 1.0f)
        line << "1/" << static_cast<int>(1.0f / replay.speed + 0.5f);
    else
        line << static_cast<int>(replay.speed + 0.5f);
    switch (replay.camera) {
    case ReplayStatus::Camera::Chase: line << "  chase"; break;
    case ReplayStatus::Camera::Trackside: line << "  trackside"; break;
    case ReplayStatus::Camera::Free: line << "  free"; break;
    }
    if (replay.paused)
        line << "  paused";
    return line.str();
}

std::string HudValues::pausedLine() const
{
    return "Paused: press " + keys_.pauseKey + " to go on";
}

void HudValues::tick()
{
    // Both countdowns stop at zero. shownMedal() tests for exactly zero, so a count that went
    // below it would bring the medal back.
    if (splitTicksLeft > 0)
        --splitTicksLeft;
    if (medalTicksLeft > 0)
        --medalTicksLeft;
}

std::string HudValues::medalTargetText() const
{
    if (medalTarget_.medal == Medal::None)
        return "";
    std::string name = medalName(medalTarget_.medal);
    // Capitalises by ASCII offset, 'g' to 'G', which needs a non-empty name starting with a
    // lowercase letter.
    name[0] = static_cast<char>(name[0] - 'a' + 'A');
    std::ostringstream text;
    text << name << " " << std::fixed << std::setprecision(2) << medalTarget_.seconds;
    return text.str();
}

void HudValues::showMedal(Medal medal)
{
    medal_ = medal;
    medalTicksLeft = medalTicks;
}

std::optional<std::string> HudValues::shownMedal() const
{
    if (medalTicksLeft == 0)
        return std::nullopt;
    return std::string{"Medal: "} + medalName(medal_);
}

void HudValues::showSplit(float seconds)
{
    split = seconds;
    // A new split restarts the full count even if an older one is still showing: set to 120, it is
    // gone after the 120th following tick().
    splitTicksLeft = splitTicks;
}

void HudValues::clearSplit()
{
    splitTicksLeft = 0;
}

void HudValues::setTargetRing(int ring, int count)
{
    ringCount = "Ring " + std::to_string(ring + 1) + "/" + std::to_string(count);
}

std::optional<float> HudValues::shownSplit() const
{
    // The countdown decides, not the value, since a split of 0.0 is a real result: level with the
    // best run.
    return splitTicksLeft > 0 ? std::optional<float>{split} : std::nullopt;
}
