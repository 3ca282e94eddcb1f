#pragma once

// Runs the built game binary as a child process and collects its output.

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/wait.h>

namespace kivrana::test {

struct RunResult {
    int status = -1;
    std::string out; // standard output
    std::string err; // standard error
};

// With a time limit, a run that hangs ends with status 124 instead of holding up the suite.
inline RunResult RunKivrana(const std::string& args, const std::string& errFile, int timeLimitSeconds = 0) {
    RunResult r;
    std::string limit = timeLimitSeconds > 0 ? "timeout -k 5 " + std::to_string(timeLimitSeconds) + " " : "";
    std::string command = limit + std::string(KIVRANA_BINARY) + " " + args + " 2>" + errFile;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) {
        return r;
    }
    std::array<char, 4096> buf;
    size_t n;
    while ((n = fread(buf.data(), 1, buf.size(), pipe)) > 0) {
        r.out.append(buf.data(), n);
    }
    int raw = pclose(pipe);
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    if (FILE* f = fopen(errFile.c_str(), "r")) {
        while ((n = fread(buf.data(), 1, buf.size(), f)) > 0) {
            r.err.append(buf.data(), n);
        }
        fclose(f);
    }
    return r;
}

// For runs whose scripts close the interstitial of every level start: the settings that lift the ad
// network's cap (no ad on an install's first starts, then one in two minutes) in that data folder.
inline void ShowEveryInterstitial(const std::filesystem::path& dataDir) {
    std::filesystem::create_directories(dataDir);
    std::ofstream(dataDir / "settings.json")
        << R"({"ads": {"interstitial_skipped_starts": 0, "interstitial_interval_seconds": 0}})"
        << "\n";
}

} // namespace kivrana::test
