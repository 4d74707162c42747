#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

// The game's mix as a player would hear it: OpenAL Soft writes it to a wave file in place of a
// sound card (ALSOFT_DRIVERS=wave, set for the game's process only), and sox measures it.

// The wave file the game in `folder` mixes into.
std::filesystem::path mixOf(const std::filesystem::path& folder);
// The environment that has the game in `folder` mix into mixOf(folder); writes its configuration.
std::map<std::string, std::string> waveOutput(const std::filesystem::path& folder);
// sox's RMS amplitude of `seconds` of the mix from `start`, or of a band of it (sox's effects, such
// as "bandpass 196 4q"); -1 when sox cannot measure it.
double rmsOf(const std::filesystem::path& mix, double start, double seconds, const std::string& band = "");
// The mix's RMS amplitude in quarter seconds, from its start.
std::vector<double> quarterLevels(const std::filesystem::path& mix);
