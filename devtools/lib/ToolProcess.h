#pragma once

#include <signal.h>

#include <string>

// Pieces every devtools server process shares: its integer flags, its stop signals and its port file.
namespace KestroDevtools {

// A whole decimal number in [low, high]; false (out untouched) otherwise.
bool ParseBoundedInt(const std::string& text, int low, int high, int& out);

// Blocks SIGINT and SIGTERM for every thread started afterwards, so the main thread can wait for them
// with sigwait; returns that set.
sigset_t BlockStopSignals();

// Writes the port whole under a temporary name and renames it into place, so a script polling for the
// file never reads half of it.
bool WritePortFile(const std::string& path, int port);

}  // namespace KestroDevtools
