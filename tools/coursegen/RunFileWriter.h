#pragma once

#include "game/RunRecording.h"

#include <filesystem>
#include <string>

namespace coursegen {

// The bytes of the run file of a run (one that holdsRun()), laid out as game/RunFileFormat.h
// tells: what the game's reader (readRunFile) reads back as the same run.
std::string runFileBytes(const RunRecording& run);

// Writes the run's file; false if it cannot be written.
bool writeRunFile(const std::filesystem::path& path, const RunRecording& run);

} // namespace coursegen
