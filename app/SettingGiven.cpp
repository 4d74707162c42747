/*
 * Looks up one key and cuts a value joined from repeats down to its first line.
 */
#include "app/SettingGiven.h"

#include <algorithm>
#include <ostream>

namespace {

std::string timesGiven(std::size_t count)
{
    return count == 2 ? "twice" : std::to_string(count) + " times";
}

} // namespace

std::optional<std::string> settingGiven(const INIReader& reader, const char* section, const char* key,
                                        std::ostream& log)
{
    // Asked first so that a missing key gives nullopt rather than Get's fallback.
    if (!reader.HasValue(section, key))
        return std::nullopt;
    const std::string joined = reader.Get(section, key, "");
    const std::size_t lineBreak = joined.find('\n');
    if (lineBreak == std::string::npos)
        return joined;
    const std::string first = joined.substr(0, lineBreak);
    // One more value than line breaks: "800\n1024" has one break, so the log says twice and 800 is
    // returned.
    const auto count = static_cast<std::size_t>(std::count(joined.begin(), joined.end(), '\n')) + 1;
    log << "Setting " << section << "." << key << " is given " << timesGiven(count) << "; using the first, " << first
        << "." << std::endl;
    return first;
}
