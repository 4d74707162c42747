// The files that ship the settings or tell of them, held to the settings table: the shipped file,
// its copy in the fuzz corpus, the README's table and the manual page.
#include "app/KeyNames.h"
#include "app/Settings.h"
#include "app/SettingsTable.h"

#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace {

using Entries = std::map<std::string, std::string>; // "section.key" to its default or its text

std::string sourceFile(const std::string& relative)
{
    const std::filesystem::path path = std::filesystem::path{VOVU5_SOURCE_DIR} / relative;
    std::ifstream in{path, std::ios::binary};
    EXPECT_TRUE(in) << path;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string trimmed(const std::string& text)
{
    const auto first = text.find_first_not_of(" \t\r");
    if (first == std::string::npos)
        return "";
    return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

// The lines joined by spaces, as a reader of the rendered text sees them.
std::string flowed(std::string text)
{
    for (char& c : text)
        if (c == '\n')
            c = ' ';
    return text;
}

std::vector<std::string> linesOf(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in{text};
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

Entries tableDefaults()
{
    Entries defaults;
    for (const SettingsTable::Row& row : SettingsTable::rows())
        defaults[std::string{row.section} + "." + row.key] = row.fallback;
    return defaults;
}

// Each key of the INI text with its value; a key written twice is marked so.
Entries iniEntries(const std::string& text)
{
    Entries entries;
    std::string section;
    for (const std::string& raw : linesOf(text)) {
        const std::string line = trimmed(raw);
        if (line.empty() || line[0] == ';' || line[0] == '#')
            continue;
        if (line[0] == '[') {
            section = line.substr(1, line.find(']') - 1);
            continue;
        }
        const std::string key = section + "." + trimmed(line.substr(0, line.find('=')));
        const std::string value =
            line.find('=') == std::string::npos ? "(no =)" : trimmed(line.substr(line.find('=') + 1));
        if (!entries.emplace(key, value).second)
            entries[key] = "(written twice)";
    }
    return entries;
}

// The README's "## Settings" section up to the next one.
std::string readmeSettings()
{
    const std::string readme = sourceFile("README.md");
    const auto start = readme.find("\n## Settings\n");
    EXPECT_NE(start, std::string::npos);
    return readme.substr(start, readme.find("\n## ", start + 1) - start);
}

// The rows of the settings table: column 2 (the default) or 3 (the meaning) by "section.key".
Entries readmeColumn(std::size_t column)
{
    Entries entries;
    for (const std::string& line : linesOf(readmeSettings())) {
        if (line.rfind("| ", 0) != 0 || line.rfind("| section |", 0) == 0)
            continue;
        std::vector<std::string> cells;
        std::istringstream in{line.substr(1)};
        for (std::string cell; std::getline(in, cell, '|');)
            cells.push_back(trimmed(cell));
        if (cells.size() == 4)
            entries[cells[0] + "." + cells[1]] = cells[column];
    }
    return entries;
}

// The manual page's keys: `.BR width " [800]"` under `.SS "[window]"`, several on a line for [keys].
Entries manPageDefaults()
{
    Entries entries;
    const std::regex sectionLine{R"re(^\.SS "\[([a-z]+)\]")re"};
    const std::regex keyWithDefault{R"re(([a-z_]+) " \[([^\]]*)\])re"};
    std::string section;
    for (const std::string& line : linesOf(sourceFile("dist/vovu5.6"))) {
        std::smatch match;
        if (line.rfind(".SH", 0) == 0)
            section.clear();
        if (std::regex_search(line, match, sectionLine))
            section = match[1];
        if (line.rfind(".BR ", 0) != 0 || section.empty())
            continue;
        for (auto it = std::sregex_iterator(line.begin(), line.end(), keyWithDefault); it != std::sregex_iterator();
             ++it)
            entries[section + "." + (*it)[1].str()] = (*it)[2];
    }
    return entries;
}

TEST(ShippedSettings, TheFileGivesEveryKeyOfTheTableItsDefaultAndNothingElse)
{
    const std::string shipped = sourceFile("assets/settings/settings.ini");
    EXPECT_EQ(iniEntries(shipped), tableDefaults());
    std::ostringstream log;
    readSettings(INIReader{shipped.c_str(), shipped.size()}, log);
    EXPECT_EQ(log.str(), "");
}

TEST(ShippedSettings, TheFuzzCorpusHoldsTheShippedFile)
{
    EXPECT_EQ(sourceFile("tests/fuzz/corpus/settings/shipped.ini"), sourceFile("assets/settings/settings.ini"));
}

TEST(ShippedSettings, TheReadmeTableGivesEveryKeyItsDefaultAndHelp)
{
    EXPECT_EQ(readmeColumn(2), tableDefaults());
    const Entries meanings = readmeColumn(3);
    for (const SettingsTable::Row& row : SettingsTable::rows()) {
        const auto meaning = meanings.find(std::string{row.section} + "." + row.key);
        if (meaning != meanings.end()) {
            EXPECT_EQ(meaning->second.rfind(row.help, 0), 0u) << meaning->first << ": " << meaning->second;
        }
    }
}

TEST(ShippedSettings, TheManualPageGivesEveryKeyItsDefault)
{
    EXPECT_EQ(manPageDefaults(), tableDefaults());
}

// The key names as the docs group them: ranges for the function keys and the keypad, the letters
// and digits as such, the other names one by one and the punctuation apart.
struct KeyNameGroups {
    std::vector<std::string> named;
    std::vector<std::string> punctuation;
    std::vector<std::string> functionKeys;
    std::vector<std::string> keypad;
};

KeyNameGroups keyNameGroups()
{
    KeyNameGroups groups;
    for (const std::string& name : keyNameList()) {
        const auto first = static_cast<unsigned char>(name[0]);
        if (name.size() == 1 && std::isalnum(first))
            continue;
        if (name.size() == 1)
            groups.punctuation.push_back(name);
        else if (name[0] == 'F' && std::isdigit(static_cast<unsigned char>(name[1])))
            groups.functionKeys.push_back(name);
        else if (name.rfind("Keypad ", 0) == 0)
            groups.keypad.push_back(name);
        else
            groups.named.push_back(name);
    }
    return groups;
}

std::string joined(const std::vector<std::string>& names, const std::string& before, const std::string& after,
                   const std::string& between)
{
    std::string text;
    for (const std::string& name : names)
        text += (text.empty() ? "" : between) + before + name + after;
    return text;
}

std::string markdownCode(const std::string& name)
{
    return name == "`" ? "`` ` ``" : "`" + name + "`";
}

// How the manual page's source writes a character that roff would take for something else.
std::string roffEscaped(const std::string& name)
{
    const std::map<std::string, std::string> escapes{{"-", "\\-"}, {"\\", "\\e"}, {"'", "\\(aq"}, {"`", "\\(ga"}};
    const auto escape = escapes.find(name);
    return escape == escapes.end() ? name : escape->second;
}

TEST(ShippedSettings, TheReadmeAndTheManualPageNameEveryKey)
{
    const KeyNameGroups groups = keyNameGroups();
    ASSERT_FALSE(groups.functionKeys.empty());
    ASSERT_FALSE(groups.keypad.empty());
    std::vector<std::string> readmePunctuation;
    std::vector<std::string> manPunctuation;
    for (const std::string& name : groups.punctuation) {
        readmePunctuation.push_back(markdownCode(name));
        manPunctuation.push_back(roffEscaped(name));
    }
    const std::string readme = "a letter or digit (`W`, `7`), `" + groups.functionKeys.front() + "` to `" +
        groups.functionKeys.back() + "`, " + joined(groups.named, "`", "`", ", ") + ", `" + groups.keypad.front() +
        "` to `" + groups.keypad.back() + "`, or one of " + joined(readmePunctuation, "", "", " ") + ".";
    EXPECT_NE(flowed(readmeSettings()).find(readme), std::string::npos) << readme;
    const std::string manPage = "a letter or digit, " + groups.functionKeys.front() + " to " +
        groups.functionKeys.back() + ", " + joined(groups.named, "", "", ", ") + ", " + groups.keypad.front() + " to " +
        groups.keypad.back() + ", or one of .BR \"" + joined(manPunctuation, "", "", " ") + "\" .";
    EXPECT_NE(flowed(sourceFile("dist/vovu5.6")).find(manPage), std::string::npos) << manPage;
}

} // namespace
