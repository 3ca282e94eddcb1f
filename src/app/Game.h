#pragma once

#include "app/CommandLine.h"

namespace kivrana {

// Runs the game as the command line says; returns the exit status (0, or 2 on bad input).
int RunGame(const LaunchOptions& options);

} // namespace kivrana
