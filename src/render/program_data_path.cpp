#include "render/program_data_path.h"

#include <filesystem>

namespace tesselor {

std::string ProgramDataPath(const ProgramDirectories& directories, const std::string& name) {
  const std::filesystem::path local = std::filesystem::path(directories.startupDirectory) / name;
  std::error_code ignored;
  if (std::filesystem::is_regular_file(local, ignored)) return local.string();
  return (std::filesystem::path(directories.dataDirectory) / name).string();
}

}  // namespace tesselor
