#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The names the settings give keys, as GLFW names them: letters and digits ("W", "7"), "F1" to
// "F12", "Space", "Escape", "Left Shift" and the other keys of a standard keyboard. One table
// answers both ways, so the help text names a key as the settings file does.

// The GLFW key code of a name, whatever its case ("w", "LEFT SHIFT"); none for a name not in the
// table.
std::optional<int> keyCodeOf(std::string_view name);

// The name of a GLFW key code as the table writes it ("W", "Left Shift"); "?" for a code that is
// not in the table.
std::string keyNameOf(int key);

// Every name of the table in its order: the letters, the digits, F1 to F12, the other keys by name
// and the keypad's digits. The README and the manual page list them.
std::vector<std::string> keyNameList();
