#pragma once

#include <INIReader.h>

#include <iosfwd>
#include <optional>
#include <string>

// The value the file gives `section`.`key`, none where it gives none. The reader joins the values
// of a key given more than once with line breaks: the first is taken, and that is reported on
// `log` in one line.
std::optional<std::string> settingGiven(const INIReader& reader, const char* section, const char* key,
                                        std::ostream& log);
