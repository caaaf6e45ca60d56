// The tesselor program: the shell on the Qt platform.
//   tesselor [--no-backup] [FILE [SAVESTATE]]
//   tesselor info|render|export|import|check ..., --help, --version: the command line, which
//   runs before anything of Qt is made and needs no display.
// FILE and SAVESTATE stand in for the first ROM and save-state dialogs; --no-backup keeps no
// NAME.bak of the files replaced.
#include <QApplication>
#include <QMainWindow>
#include <QSettings>
#include <QSocketNotifier>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

#include "app/connect_hooks.h"
#include "app/startup.h"
#include "cli/command_line.h"
#include "platform/qt/program_settings.h"
#include "platform/qt/qt_platform.h"

namespace {

std::filesystem::path ExecutableDirectory(const char* argv0) {
  std::error_code error;
  std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error) self = std::filesystem::absolute(argv0, error);
  return self.parent_path();
}

// The write end of the pipe the termination signals are passed through. A signal handler can
// reach nothing but a global, and may do nothing but write to it.
int signalPipeWriteEnd = -1;

void PassSignalOn(int) {
  const char byte = 1;
  [[maybe_unused]] const ssize_t written = write(signalPipeWriteEnd, &byte, 1);
}

// SIGTERM, SIGINT and SIGHUP end the event loop, so that the program ends through its own
// shut-down (display released, exit code 0) when the session ends or the program is stopped
// from a terminal; with a dialog up, the program ends with 0 at once. Nothing is asked about
// unsaved changes: nobody would be there to answer.
class CloseOnTermination {
 public:
  explicit CloseOnTermination(tesselor::platform::qt::QtPlatform& platform) {
    int ends[2];
    if (pipe2(ends, O_CLOEXEC | O_NONBLOCK) != 0) return;
    readEnd_ = ends[0];
    signalPipeWriteEnd = ends[1];
    notifier_ = std::make_unique<QSocketNotifier>(readEnd_, QSocketNotifier::Read);
    QObject::connect(notifier_.get(), &QSocketNotifier::activated, [this, &platform] {
      char bytes[16];
      while (read(readEnd_, bytes, sizeof bytes) > 0) {
      }
      // A dialog waits for an answer nobody will give: end at once. No file stays open
      // between operations, and every save is written whole before it replaces a file.
      if (QApplication::activeModalWidget() != nullptr || platform.MainWindowWidget() == nullptr)
        platform.ExitProcess(0);
      platform.Quit(0);
    });
    struct sigaction action = {};
    action.sa_handler = PassSignalOn;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (int signal : {SIGTERM, SIGINT, SIGHUP}) sigaction(signal, &action, nullptr);
  }

 private:
  int readEnd_ = -1;
  std::unique_ptr<QSocketNotifier> notifier_;
};

// Without a display Qt cannot make the window and aborts: a word that is no file is a mistyped
// command, and anything else is told that the window needs a display. nullopt: go on.
std::optional<int> RefuseWithoutDisplay(int argc, char** argv) {
  for (const char* variable : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) {
    const char* value = std::getenv(variable);
    if (value != nullptr && *value != '\0') return std::nullopt;
  }
  std::error_code error;
  if (argc > 1 && argv[1][0] != '-' && !std::filesystem::exists(argv[1], error)) {
    std::cerr << "tesselor: unknown command '" << argv[1] << "'. Try 'tesselor --help'.\n";
    return 1;
  }
  std::cerr << "tesselor: the editor's window needs a display, and none is set (DISPLAY);\n"
               "the commands work without one: see 'tesselor --help'.\n";
  return 1;
}

// The backup switch: on unless the settings turn it off ("files/backup=false" in
// ~/.config/Tesselor/Tesselor.conf) or --no-backup is given.
bool KeepBackups(bool noBackupOption) {
  if (noBackupOption) return false;
  const QSettings settings = tesselor::platform::qt::ProgramSettings();
  return settings.value(QStringLiteral("files/backup"), true).toBool();
}

}  // namespace

int main(int argc, char** argv) {
  // Past the file-size limit (ulimit -f) a write fails with EFBIG, which the writers report as
  // any other failure, the edits kept in memory; the signal would end the program instead.
  std::signal(SIGXFSZ, SIG_IGN);
  if (const std::optional<int> code = tesselor::cli::RunCommandLine(
          argc, argv, ExecutableDirectory(argv[0]), KeepBackups(false)))
    return *code;
  if (const std::optional<int> refused = RefuseWithoutDisplay(argc, argv)) return *refused;
  tesselor::StartOptions options;
  options.executableDirectory = ExecutableDirectory(argv[0]);
  bool noBackup = false;
  std::vector<std::string> paths;
  for (int i = 1; i < argc; ++i) {
    const std::string argument = argv[i];
    if (argument == "--no-backup")
      noBackup = true;
    else
      paths.push_back(argument);
  }
  if (paths.size() > 0) options.paths.romPath = paths[0];
  if (paths.size() > 1) options.paths.saveStatePath = paths[1];

  tesselor::platform::qt::QtPlatform platform(argc, argv);
  options.keepBackups = KeepBackups(noBackup);
  const CloseOnTermination closeOnTermination(platform);
  // Megabytes of level buffers and caches: on the heap. Released before the platform.
  auto program = std::make_unique<tesselor::Program>();
  tesselor::ConnectProgramHooks(*program, platform);
  const int code = tesselor::RunProgram(*program, platform, options);
  program.reset();
  return code;
}
