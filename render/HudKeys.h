#pragma once

#include <string>
#include <vector>

// The HUD's words for the keys as they are bound: the help text's lines, and the names of the keys
// that show the help, end a pause and close the course list.
struct HudKeys {
    std::vector<std::string> helpLines;
    std::string helpKey = "F3";
    std::string pauseKey = "P";
    std::string coursesKey = "Tab";
};
