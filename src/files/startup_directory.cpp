#include "files/startup_directory.h"

#include <filesystem>
#include <system_error>

namespace tesselor {

void RememberStartupDirectory(LoadedFileTable& table) {
  std::error_code error;
  table.startupDirectory = std::filesystem::current_path(error).string();
}

bool EnterStartupDirectory(LoadedFileTable& table) {
  std::error_code error;
  std::filesystem::path here = std::filesystem::current_path(error);
  if (error) return false;
  std::filesystem::current_path(table.startupDirectory, error);
  if (error) return false;
  table.directoryBeforeStartup = here.string();
  return true;
}

bool LeaveStartupDirectory(LoadedFileTable& table) {
  if (table.directoryBeforeStartup.empty()) return false;
  std::error_code error;
  std::filesystem::current_path(table.directoryBeforeStartup, error);
  return !error;
}

}  // namespace tesselor
