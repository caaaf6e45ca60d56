// The subcommands: each takes its parsed words and returns the exit code (kExitOk, kExitUsage,
// kExitUnusableFile). Usage errors are printed by the callee, headed by the subcommand.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "cli/arguments.h"
#include "cli/session.h"

namespace tesselor::cli {

struct CommandEnvironment {
  std::filesystem::path executableDirectory;
  std::string command;      // "render", for the messages
  bool keepBackups = true;  // the settings' backup switch
};

int RunInfo(const Arguments& arguments, const CommandEnvironment& environment);
int RunRender(const Arguments& arguments, const CommandEnvironment& environment);
int RunExport(const Arguments& arguments, const CommandEnvironment& environment);
int RunImport(const Arguments& arguments, const CommandEnvironment& environment);
int RunCheck(const Arguments& arguments, const CommandEnvironment& environment);

// Shared by the subcommands.

// Prints "tesselor COMMAND: text" and a pointer to the subcommand's --help; returns kExitUsage.
int UsageError(const CommandEnvironment& environment, const std::string& text);

// The session options of the words: the ROM (the first positional word) and --state.
SessionOptions SessionOptionsOf(const Arguments& arguments, const CommandEnvironment& environment);

// The level --level names in the open game, or with --state the level the save-state holds
// (which --level may name, or be left out); none after printing why (a usage error).
std::optional<CliLevel> ChosenLevel(Session& session, const Arguments& arguments);

// The levels a command that goes through them all reads: with --state the save-state's alone
// (the only one it holds), else every level of the game's menus.
std::vector<CliLevel> LevelsToRead(const Session& session);

// "level n of N" on standard error, unless --quiet.
void Progress(const Arguments& arguments, size_t number, size_t count, const CliLevel& level);

// A level that could not be read, with every reason.
void TellUnreadable(Session& session, const CliLevel& level,
                    const std::vector<std::string>& faults);

}  // namespace tesselor::cli
