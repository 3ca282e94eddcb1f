/*
 * Parses the command line and runs the game; bad options end it with status 2 before RunGame is
 * called.
 */
#include "app/CommandLine.h"
#include "app/Game.h"
#include "platform/core/Log.h"

#include <string>
#include <vector>

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    kivrana::LaunchOptions options;
    std::string error;
    if (!kivrana::ParseCommandLine(args, &options, &error)) {
        kivrana::Log::Error(error);
        return 2;
    }
    return kivrana::RunGame(options);
}
