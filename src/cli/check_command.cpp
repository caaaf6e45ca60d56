// tesselor check: every level of every menu read; the exit code says whether all were.
#include <iostream>

#include "cli/commands.h"

namespace tesselor::cli {

int RunCheck(const Arguments& arguments, const CommandEnvironment& environment) {
  if (arguments.positional.size() != 1) return UsageError(environment, "give one ROM");
  Session session(SessionOptionsOf(arguments, environment));
  if (!session.Open()) return kExitUnusableFile;
  const std::vector<CliLevel> levels = LevelsToRead(session);
  const size_t count = levels.size();
  size_t failed = 0;
  for (size_t i = 0; i < count; ++i) {
    const CliLevel& level = levels[i];
    Progress(arguments, i + 1, count, level);
    const std::vector<std::string> faults = session.ReadLevel(level);
    if (faults.empty()) continue;
    TellUnreadable(session, level, faults);
    ++failed;
  }
  if (failed != 0) {
    session.platform().Tell(std::to_string(failed) + " of " + std::to_string(count) +
                            " levels could not be read");
    return kExitUnusableFile;
  }
  if (!arguments.Has("--quiet"))
    session.platform().Tell("all " + std::to_string(count) + " levels read");
  return kExitOk;
}

}  // namespace tesselor::cli
