/*
 * Builds the HUD's strings from stored state and limits how long a split shows: showSplit() starts
 * a countdown, each tick() takes one off, and shownSplit() gives the value until the count reaches
 * zero.
 */
#include "render/HudValues.h"

#include <iomanip>
#include <sstream>
#include <utility>

std::vector<HudValues::CourseRow> HudValues::courseRows() const
{
    std::vector<CourseRow> rows;
    for (std::size_t index = 0; index < courseList_.entries.size(); ++index) {
        const CourseEntry& entry = courseList_.entries[index];
        std::ostringstream best;
        best << "best ";
        // A best time of zero or less counts as none and reads "best -".
        if (entry.bestSeconds > 0.0f)
            best << std::fixed << std::setprecision(3) << entry.bestSeconds;
        else
            best << "-";
        rows.push_back(CourseRow{entry.name, std::to_string(entry.ringCount) + " rings", best.str(),
                                 static_cast<int>(index) == courseList_.selected});
    }
    return rows;
}

std::string HudValues::courseListKeys() const
{
    return "Up/Down: choose   Enter: fly   " + keys_.coursesKey + ": back";
}

std::string HudValues::pausedLine() const
{
    return "Paused: press " + keys_.pauseKey + " to go on";
}

void HudValues::tick()
{
    if (splitTicksLeft > 0)
        --splitTicksLeft;
}

void HudValues::showSplit(float seconds)
{
    split = seconds;
    splitTicksLeft = splitTicks;
}

void HudValues::clearSplit()
{
    // The split keeps its old value; having no ticks left is enough to hide it.
    splitTicksLeft = 0;
}

void HudValues::setTargetRing(int ring, int count)
{
    // The ring counts from zero: setTargetRing(0, 12) gives "Ring 1/12".
    ringCount = "Ring " + std::to_string(ring + 1) + "/" + std::to_string(count);
}

std::optional<float> HudValues::shownSplit() const
{
    return splitTicksLeft > 0 ? std::optional<float>{split} : std::nullopt;
}
