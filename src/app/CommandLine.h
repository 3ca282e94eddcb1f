#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace kivrana {

// The options of build/kivrana (a contract: tests and reviewers use it).
struct LaunchOptions {
    bool headless = false;
    std::string scene = "Menu";
    std::optional<long long> frames;
    std::string dataDir;
    std::string resourcesDir;
    std::string inputFile;
    std::vector<std::pair<std::string, int32_t>> sets;
    bool dumpPrefs = false;
    std::string screenshot;
    std::optional<uint32_t> seed;
    bool listComponents = false;
    bool dumpScene = false;
    bool dumpUi = false;
    std::vector<std::string> traces;
    bool help = false;
};

// False with *error (one line naming the option) on a bad command line.
bool ParseCommandLine(const std::vector<std::string>& args, LaunchOptions* out, std::string* error);
const char* UsageText();

} // namespace kivrana
