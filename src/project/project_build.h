// Running a project's own build: the command its build script calls for (or the one set in the
// settings), run in the project folder without a shell, its output captured.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace tesselor::project {

// The program and its arguments; empty when the folder has no script this system can run.
using BuildCommand = std::vector<std::string>;

// `build.lua` with lua5.4, else `build.sh` with bash (a `build.bat` alone is not run here).
BuildCommand BuildCommandOf(const std::filesystem::path& root);

// The command of a setting: words separated by spaces, as they are; no shell ever reads them.
BuildCommand SplitCommandSetting(const std::string& setting);

struct BuildResult {
  bool started = false;  // the program could be run at all
  int exitCode = -1;     // its exit status; -1 when it was ended by a signal
  std::string output;    // standard output and standard error, as they came
  std::string error;     // why it did not start or could not be waited for
  bool ok() const { return started && exitCode == 0; }
};

// Runs `command` in `root`, its standard input empty. Output past kBuildOutputLimit keeps its
// last part.
inline constexpr std::size_t kBuildOutputLimit = 1u << 20;
BuildResult RunBuild(const std::filesystem::path& root, const BuildCommand& command);

// The last `count` lines of `text`.
std::string LastLines(const std::string& text, int count);

}  // namespace tesselor::project
