// The "game_configuration" reader.

#include "shell/GameConfiguration.h"

#include <string>

// The explicit size keeps zero bytes in the text. Both outcomes of the parse are accepted, so
// neither is checked.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    kivrana::GameConfiguration config;
    std::string problem;
    kivrana::GameConfiguration::FromJson(std::string(reinterpret_cast<const char*>(data), size), &config,
                                         &problem);
    return 0;
}
