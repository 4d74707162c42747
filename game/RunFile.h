#pragma once

#include "game/Course.h"
#include "game/RunRecording.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

// Reading run files, the author's run beside a course (their layout: RunFileFormat.h).

// The run in `bytes`, which must be a run of `course`: its rings and its start, and a run of the
// course's author time (within a tick) when it has one. Its ring times rise, and the last comes no
// later than its last tick. Nothing and one console line in `error` when it is not, such as
// "Course 'assets/courses/x.run' has no author ghost: it ends before its last tick."
std::optional<RunRecording> parseRun(std::string_view bytes, const Course& course, const std::string& sourceName,
                                     std::string& error);

// The run file at `path`. A missing file gives nothing and leaves `error` empty: a course needs
// none.
std::optional<RunRecording> readRunFile(const std::filesystem::path& path, const Course& course, std::string& error);
