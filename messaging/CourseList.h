#pragma once

#include "messaging/Medal.h"

#include <string>
#include <vector>

// What to choose a course by.
struct CourseEntry {
    std::string name;
    int ringCount = 0;
    float bestSeconds = 0.0f;   // since the game started; 0 while there is none
    float authorSeconds = 0.0f; // the author's time; 0 for a course without one
    Medal bestMedal = Medal::None;
    bool autopilotAuthor = false; // the author's time is the autopilot's
};

// The course list over the picture: every course, the one the cursor is on, and whether it shows.
struct CourseList {
    std::vector<CourseEntry> entries;
    int selected = 0;
    bool open = false;
};
