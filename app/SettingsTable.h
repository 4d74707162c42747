#pragma once

#include <string>
#include <string_view>
#include <vector>

// Every key of the settings file in one table: what it takes, its bounds, its default and the line
// the README gives it. The reading, the defaults and the check of the shipped files all come from
// here; the [keys] rows come from the action table (actionTable).
class SettingsTable {
public:
    enum class Kind {
        Integer, // a whole number as the reader reads it: "60", "0x3C", "1024px" (the number it starts with)
        Number,  // a decimal read the same way: "0.5", "5e-1", "75deg" (the number it starts with)
        Switch,  // true, yes, on, 1 or false, no, off, 0, in any case
        Text,    // anything, the empty text too
        Scale,   // auto (any case) or a number
        Key,     // a key name (KeyNames)
    };

    struct Row {
        const char* section;
        const char* key;
        Kind kind;
        double low = 0.0; // the bounds of a number, an integer or a scale
        double high = 0.0;
        bool open = false;               // the bounds themselves are outside
        std::string fallback;            // the default, as the file writes it
        const char* rule = "";           // what the report says a bad value is not
        const char* ruleAbove = nullptr; // the rule for a value above `high`, where it says more
        const char* help = "";           // the README's description, or how it starts
    };

    // Section by section, in the order of the shipped file.
    static const std::vector<Row>& rows();

    // The row of `section`.`key`; a name not in the table is a mistake in the game and throws.
    static const Row& row(std::string_view section, std::string_view key);
};
