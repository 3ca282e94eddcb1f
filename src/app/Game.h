#pragma once

#include "app/CommandLine.h"

#include <filesystem>
#include <string>

namespace kivrana {

// The resources folder the options name (or the built-in one); false with *error when it has no
// scenes/ folder.
bool FindResources(const LaunchOptions& options, std::filesystem::path* resources, std::string* error);

// Runs the game as the command line says; returns the exit status: 0, 2 on bad input (or a data
// folder another game holds), 3 when the run's last save could not write its changes.
int RunGame(const LaunchOptions& options);

} // namespace kivrana
