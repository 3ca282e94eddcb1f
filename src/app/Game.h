#pragma once

#include "app/CommandLine.h"

namespace kivrana {

// Runs the game as the command line says; returns the exit status: 0, 2 on bad input (or a data
// folder another game holds), 3 when the run's last save could not write its changes.
int RunGame(const LaunchOptions& options);

} // namespace kivrana
