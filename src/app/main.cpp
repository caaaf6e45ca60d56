// The tesselor program: the shell on the Qt platform.
//   tesselor [FILE [SAVESTATE]]
// FILE and SAVESTATE stand in for the first ROM and save-state dialogs.
#include <filesystem>
#include <memory>
#include <system_error>

#include "app/connect_hooks.h"
#include "app/startup.h"
#include "platform/qt/qt_platform.h"

namespace {

std::filesystem::path ExecutableDirectory(const char* argv0) {
  std::error_code error;
  std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error) self = std::filesystem::absolute(argv0, error);
  return self.parent_path();
}

}  // namespace

int main(int argc, char** argv) {
  tesselor::StartOptions options;
  options.executableDirectory = ExecutableDirectory(argv[0]);
  if (argc > 1) options.paths.romPath = argv[1];
  if (argc > 2) options.paths.saveStatePath = argv[2];

  tesselor::platform::qt::QtPlatform platform(argc, argv);
  // Megabytes of level buffers and caches: on the heap. Released before the platform.
  auto program = std::make_unique<tesselor::Program>();
  tesselor::ConnectProgramHooks(*program, platform);
  const int code = tesselor::RunProgram(*program, platform, options);
  program.reset();
  return code;
}
