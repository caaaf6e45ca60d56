// The command line of the tesselor program: subcommands that work on a ROM without a window
// (info, render, export, import, check), --help and --version. Run before any window or
// display connection is made.
#pragma once

#include <filesystem>
#include <optional>

namespace tesselor::cli {

// The exit code when the words name a subcommand, --help or --version; none when they are the
// window's own ("tesselor [--no-backup] [FILE [SAVESTATE]]"). `keepBackups` is the settings'
// backup switch; --no-backup turns it off for one import.
std::optional<int> RunCommandLine(int argc, const char* const* argv,
                                  const std::filesystem::path& executableDirectory,
                                  bool keepBackups = true);

}  // namespace tesselor::cli
