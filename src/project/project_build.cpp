#include "project/project_build.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <sstream>

namespace tesselor::project {
namespace fs = std::filesystem;
namespace {

// The scripts, in the order they are preferred, and the interpreter of each.
struct ScriptRunner {
  const char* script;
  const char* program;
};
constexpr ScriptRunner kRunners[] = {{"build.lua", "lua5.4"}, {"build.sh", "bash"}};

void Append(std::string& output, const char* bytes, std::size_t size) {
  output.append(bytes, size);
  if (output.size() > kBuildOutputLimit) output.erase(0, output.size() - kBuildOutputLimit);
}

// The child's side: never returns. A failed exec writes its errno to `failed` (closed on a
// successful exec), so that the parent tells a program that is not there from a build that
// itself ended with 127.
[[noreturn]] void Exec(const char* folder, int out, int failed, char* const* argv) {
  const int input = open("/dev/null", O_RDONLY);
  if (input >= 0) dup2(input, STDIN_FILENO);
  dup2(out, STDOUT_FILENO);
  dup2(out, STDERR_FILENO);
  if (chdir(folder) == 0) execvp(argv[0], argv);
  const int why = errno;
  (void)!write(failed, &why, sizeof why);
  _exit(127);
}

}  // namespace

BuildCommand BuildCommandOf(const fs::path& root) {
  std::error_code error;
  for (const ScriptRunner& runner : kRunners) {
    if (fs::is_regular_file(root / runner.script, error)) return {runner.program, runner.script};
  }
  return {};
}

BuildCommand SplitCommandSetting(const std::string& setting) {
  BuildCommand words;
  std::istringstream in(setting);
  for (std::string word; in >> word;) words.push_back(word);
  return words;
}

BuildResult RunBuild(const fs::path& root, const BuildCommand& command) {
  BuildResult result;
  if (command.empty()) {
    result.error = "no build command: the folder has no build.lua or build.sh";
    return result;
  }
  std::vector<char*> argv;
  for (const std::string& word : command) argv.push_back(const_cast<char*>(word.c_str()));
  argv.push_back(nullptr);
  const std::string folder = root.string();
  int pipeFds[2], failedFds[2];
  if (pipe2(pipeFds, O_CLOEXEC) != 0) {
    result.error = std::string("no pipe for the build's output: ") + strerror(errno);
    return result;
  }
  if (pipe2(failedFds, O_CLOEXEC) != 0) {
    result.error = std::string("no pipe for the build's output: ") + strerror(errno);
    close(pipeFds[0]);
    close(pipeFds[1]);
    return result;
  }
  const pid_t child = fork();
  if (child < 0) {
    result.error = std::string("the build could not be started: ") + strerror(errno);
    for (int fd : {pipeFds[0], pipeFds[1], failedFds[0], failedFds[1]}) close(fd);
    return result;
  }
  if (child == 0) Exec(folder.c_str(), pipeFds[1], failedFds[1], argv.data());
  close(failedFds[1]);
  close(pipeFds[1]);
  char buffer[4096];
  for (;;) {
    const ssize_t got = read(pipeFds[0], buffer, sizeof buffer);
    if (got > 0) {
      Append(result.output, buffer, static_cast<std::size_t>(got));
    } else if (got == 0 || errno != EINTR) {
      break;
    }
  }
  close(pipeFds[0]);
  int execError = 0;
  ssize_t failed;
  do {
    failed = read(failedFds[0], &execError, sizeof execError);
  } while (failed < 0 && errno == EINTR);
  close(failedFds[0]);
  int status = 0;
  while (waitpid(child, &status, 0) < 0) {
    if (errno != EINTR) {
      result.error = std::string("the build could not be waited for: ") + strerror(errno);
      return result;
    }
  }
  result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  result.started = failed != static_cast<ssize_t>(sizeof execError);
  if (!result.started)
    result.error = "the build command " + command[0] + " could not be run: " + strerror(execError);
  return result;
}

std::string LastLines(const std::string& text, int count) {
  std::size_t end = text.size();
  while (end > 0 && text[end - 1] == '\n') --end;
  std::size_t start = end;
  for (int lines = 0; start > 0; --start) {
    if (text[start - 1] == '\n' && ++lines == count) break;
  }
  return text.substr(start, end - start);
}

}  // namespace tesselor::project
