#pragma once

#include "game/Course.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

// The bounds a course file is held to.
// The sky dome's model is a sphere of radius 80 drawn five times larger around the origin: every
// ring must lie wholly inside it, and the start too.
inline constexpr float skyDomeRadius = 400.0f;
// Every ring's collision disc (GameState.cpp) and its model reach this far from its centre.
inline constexpr float ringRadius = 3.1f;
// Two rings whose centres are closer than this can touch; a flyer starting closer than this to a
// ring's centre is in it (its rod reaches 3 ahead).
inline constexpr float ringClearance = 2.0f * ringRadius;
inline constexpr int maxCourseRings = 200;
// A ring's hint is plain ASCII the font draws, one line of at most this many characters.
inline constexpr std::size_t maxHintLength = 60;
// Headings and yaws, in degrees, lie within one turn either way.
inline constexpr double maxAngleDegrees = 360.0;

// Course files: TOML, one course each, named after the course's id, angles in degrees (the
// README's "Courses" tells the keys and the rules). Each reader gives the course, or nothing and
// one line for the console in `error`, such as
// "Course 'assets/courses/broken.toml' left out: line 4, column 12: ring 2's yaw is not a number."

// The file at `path`, its id the file's name without ".toml". Only a regular file is read.
std::optional<Course> readCourseFile(const std::filesystem::path& path, std::string& error);

// The text of a course file; `sourceName` is the file the error line names.
std::optional<Course> parseCourse(std::string_view text, const std::string& id, const std::string& sourceName,
                                  std::string& error);

// Degrees as a file gives them to the radians of a course, exactly as the reader turns them.
float courseRadians(double degrees);
