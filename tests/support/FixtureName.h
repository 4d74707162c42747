#pragma once

#include <string>

// A test's name from the fixture file it reads: "rings-touch.toml" gives "rings_touch", no file
// (a folder) gives "folder".
inline std::string fixtureName(const char* file)
{
    std::string name = file[0] == '\0' ? "folder" : file;
    name = name.substr(0, name.find('.'));
    for (char& c : name)
        if (c == '-')
            c = '_';
    return name;
}
