/*
 * Points OpenAL Soft at a wave file through a configuration and environment variables, then has
 * sox measure that file once the game has written it.
 */
#include "SoundMix.h"

#include "GameProcess.h"

#include <cstdlib>
#include <fstream>

namespace fs = std::filesystem;

fs::path mixOf(const fs::path& folder)
{
    return folder / "mix.wav";
}

std::map<std::string, std::string> waveOutput(const fs::path& folder)
{
    std::ofstream{folder / "alsoft.conf"} << "[wave]\nfile = " << mixOf(folder).string() << "\n";
    return {{"ALSOFT_DRIVERS", "wave"}, {"ALSOFT_CONF", (folder / "alsoft.conf").string()}};
}

double rmsOf(const fs::path& mix, double start, double seconds, const std::string& band)
{
    // sox's stat reports on stderr, hence the redirection.
    const std::string report = runCommand("sox '" + mix.string() + "' -n trim " + std::to_string(start) + " " +
                                          std::to_string(seconds) + " " + band + " stat 2>&1");
    const auto at = report.find("RMS     amplitude:");
    // The label is 18 characters long; the number follows it.
    return at == std::string::npos ? -1.0 : std::atof(report.c_str() + at + 18);
}

std::vector<double> quarterLevels(const fs::path& mix)
{
    const double length = std::atof(runCommand("soxi -D '" + mix.string() + "'").c_str());
    std::vector<double> rms;
    // Takes whole quarters only: 1.1 s gives four levels, and a length of 0 gives none.
    for (double start = 0.0; start + 0.25 <= length; start += 0.25)
        rms.push_back(rmsOf(mix, start, 0.25));
    return rms;
}
