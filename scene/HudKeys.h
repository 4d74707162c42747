#pragma once

#include <string>
#include <vector>

// The HUD's words for the keys as they are bound: the help text's lines (a replay's apart), and the
// names of the keys that show the help, end a pause, close the course list and move and choose in it.
struct HudKeys {
    std::vector<std::string> helpLines;
    std::string helpKey = "F3";
    std::string pauseKey = "P";
    std::string coursesKey = "Tab";
    std::string listUpKey = "Up";
    std::string listDownKey = "Down";
    std::string listChooseKey = "Enter";
    std::vector<std::string> replayHelpLines{}; // in place of helpLines while a replay shows
};
