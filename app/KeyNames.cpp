/*
 * Translates between key names and GLFW key codes by searching one table from front to back. The
 * table is built on the first lookup and then shared by both directions and the name list. Both
 * searches stop at the first match, so a repeated name or code further down would never be found.
 */
#include "app/KeyNames.h"

#include <GLFW/glfw3.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <sstream>
#include <vector>

namespace {

struct KeyName {
    int key;
    std::string name;
};

std::string numbered(const char* stem, int number)
{
    std::ostringstream name;
    name << stem << number;
    return name.str();
}

// Letters, digits, F1..F12 by their code ranges; the rest by name.
std::vector<KeyName> makeKeyNames()
{
    std::vector<KeyName> names;
    // GLFW's letter codes run without gaps, so the distance from A gives the character: GLFW_KEY_C
    // is 2 past GLFW_KEY_A and becomes "C".
    for (int key = GLFW_KEY_A; key <= GLFW_KEY_Z; ++key)
        names.push_back({key, std::string(1, static_cast<char>('A' + (key - GLFW_KEY_A)))});
    for (int key = GLFW_KEY_0; key <= GLFW_KEY_9; ++key)
        names.push_back({key, std::string(1, static_cast<char>('0' + (key - GLFW_KEY_0)))});
    for (int key = GLFW_KEY_F1; key <= GLFW_KEY_F12; ++key)
        names.push_back({key, numbered("F", key - GLFW_KEY_F1 + 1)});
    const KeyName others[] = {
        {GLFW_KEY_SPACE, "Space"},
        {GLFW_KEY_ESCAPE, "Escape"},
        {GLFW_KEY_ENTER, "Enter"},
        {GLFW_KEY_TAB, "Tab"},
        {GLFW_KEY_BACKSPACE, "Backspace"},
        {GLFW_KEY_INSERT, "Insert"},
        {GLFW_KEY_DELETE, "Delete"},
        {GLFW_KEY_HOME, "Home"},
        {GLFW_KEY_END, "End"},
        {GLFW_KEY_PAGE_UP, "Page Up"},
        {GLFW_KEY_PAGE_DOWN, "Page Down"},
        {GLFW_KEY_UP, "Up"},
        {GLFW_KEY_DOWN, "Down"},
        {GLFW_KEY_LEFT, "Left"},
        {GLFW_KEY_RIGHT, "Right"},
        {GLFW_KEY_LEFT_SHIFT, "Left Shift"},
        {GLFW_KEY_RIGHT_SHIFT, "Right Shift"},
        {GLFW_KEY_LEFT_CONTROL, "Left Control"},
        {GLFW_KEY_RIGHT_CONTROL, "Right Control"},
        {GLFW_KEY_LEFT_ALT, "Left Alt"},
        {GLFW_KEY_RIGHT_ALT, "Right Alt"},
        {GLFW_KEY_COMMA, ","},
        {GLFW_KEY_PERIOD, "."},
        {GLFW_KEY_SLASH, "/"},
        {GLFW_KEY_MINUS, "-"},
        {GLFW_KEY_EQUAL, "="},
        {GLFW_KEY_LEFT_BRACKET, "["},
        {GLFW_KEY_RIGHT_BRACKET, "]"},
        {GLFW_KEY_BACKSLASH, "\\"},
        {GLFW_KEY_APOSTROPHE, "'"},
        {GLFW_KEY_GRAVE_ACCENT, "`"},
    };
    names.insert(names.end(), std::begin(others), std::end(others));
    // The prefix keeps these apart from the digit row, whose keys already hold the plain names "0"
    // to "9".
    for (int digit = 0; digit <= 9; ++digit)
        names.push_back({GLFW_KEY_KP_0 + digit, numbered("Keypad ", digit)});
    return names;
}

const std::vector<KeyName>& keyNames()
{
    // Built once, on first use, even when threads arrive together; the reference stays valid until
    // the program exits.
    static const std::vector<KeyName> names = makeKeyNames();
    return names;
}

bool sameName(std::string_view a, std::string_view b)
{
    // Given both ends, std::equal also compares lengths, so "F1" does not match "F12". The
    // parameters are unsigned char because std::tolower is undefined for negative values other
    // than EOF.
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](unsigned char x, unsigned char y) { return std::tolower(x) == std::tolower(y); });
}

} // namespace

std::optional<int> keyCodeOf(std::string_view name)
{
    for (const KeyName& entry : keyNames())
        if (sameName(entry.name, name))
            return entry.key;
    return std::nullopt;
}

std::string keyNameOf(int key)
{
    for (const KeyName& entry : keyNames())
        if (entry.key == key)
            return entry.name;
    // No table entry has this name, so keyCodeOf cannot turn it back into a code.
    return "?";
}

std::vector<std::string> keyNameList()
{
    std::vector<std::string> list;
    for (const KeyName& entry : keyNames())
        list.push_back(entry.name);
    return list;
}
