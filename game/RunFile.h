#pragma once

#include "game/Course.h"
#include "game/RunRecording.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

// Run files: a course author's run beside its course file ("<id>.run"), little-endian binary:
//   "VOVU5RUN", version (u32, 1), ring count (u32), tick count after the start line (u32),
//   the run time at each ring (f32, seconds), then for tick 0 (the start line) to the last
//   tick the position (3 f32) and the rotation's 3x3 part (9 f32, column by column),
// the very floats the recording keeps: 48 bytes a tick.

// The bytes of the file of a run (one that holdsRun()).
std::string runFileBytes(const RunRecording& run);

// Writes the run's file; false if it cannot be written.
bool writeRunFile(const std::filesystem::path& path, const RunRecording& run);

// The run in `bytes`, which must be a run of `course`: its rings and its start. Nothing and one
// console line in `error` when it is not, such as
// "Course 'assets/courses/x.run' has no author ghost: it ends before its last tick."
std::optional<RunRecording> parseRun(std::string_view bytes, const Course& course, const std::string& sourceName,
                                     std::string& error);

// The run file at `path`. A missing file gives nothing and leaves `error` empty: a course needs
// none.
std::optional<RunRecording> readRunFile(const std::filesystem::path& path, const Course& course, std::string& error);
