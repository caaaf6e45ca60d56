// Where the program's own data files are found.
#pragma once

#include <string>

namespace tesselor {

struct ProgramDirectories {
  std::string startupDirectory;  // the directory the program was started in
  std::string dataDirectory;     // the data installed beside the executable
};

// `name` in the start-up directory if it is there, otherwise in the data directory.
std::string ProgramDataPath(const ProgramDirectories& directories, const std::string& name);

}  // namespace tesselor
