// Other programs started from the editor (the emulator of a play-test): started from a program
// path and a list of arguments, never through a shell, and never waited for. What a program
// writes goes to a temporary file, so that the end of it can be shown when the program fails.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace tesselor::platform::qt {

class ProgramRunner {
 public:
  ProgramRunner();
  ~ProgramRunner();
  ProgramRunner(const ProgramRunner&) = delete;
  ProgramRunner& operator=(const ProgramRunner&) = delete;

  // Empty when the program started, else why not. `onFailure` is called from the event loop if
  // it ends with a code other than 0 or is killed.
  std::string Start(const std::string& program, const std::vector<std::string>& arguments,
                    std::function<void(const std::string&)> onFailure);

  // Programs started and still running.
  int Running() const;

 private:
  struct Started;
  std::vector<std::unique_ptr<Started>> started_;
};

// Where games are installed outside the search path of some users: Debian puts emulators in
// /usr/games, which root's PATH does not name.
inline const std::vector<std::string> kGameFolders = {"/usr/games", "/usr/local/games"};

// The path of `name` on the search path, else in one of `extraFolders`; empty when it is in
// none of them.
std::string FindProgramOnPath(const std::string& name,
                              const std::vector<std::string>& extraFolders = kGameFolders);

}  // namespace tesselor::platform::qt
