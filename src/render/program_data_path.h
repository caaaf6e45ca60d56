// Where the program's own data files are found.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace tesselor {

struct ProgramDirectories {
  std::string startupDirectory;  // the directory the program was started in
  std::string dataDirectory;     // the data installed beside the executable
};

// `name` in the start-up directory if it is there, otherwise in the data directory.
std::string ProgramDataPath(const ProgramDirectories& directories, const std::string& name);

// Where the data files are: beside the executable (the build tree), else an installed
// share/tesselor: the one beside the executable's bin/ first, then those of the XDG data
// folders ($XDG_DATA_HOME or ~/.local/share, then each of $XDG_DATA_DIRS, by default
// /usr/local/share:/usr/share). A folder counts when it holds the program's font. The
// executable's own folder when none does.
std::filesystem::path FindDataDirectory(const std::filesystem::path& executableDirectory,
                                        std::string_view dataHome, std::string_view dataDirs,
                                        std::string_view home);

// The directories of a run started in `startupDirectory` from the executable in
// `executableDirectory`: the data directory is found as FindDataDirectory finds it, from this
// process's XDG_DATA_HOME, XDG_DATA_DIRS and HOME. The window and the command line both take
// theirs from here, so that every data file is found alike from any folder.
ProgramDirectories FindProgramDirectories(const std::string& startupDirectory,
                                          const std::filesystem::path& executableDirectory);

// Where the compression libraries ("kens/") are: beside the executable, else the installed
// lib/tesselor beside its bin/.
std::filesystem::path FindLibraryDirectory(const std::filesystem::path& executableDirectory);

}  // namespace tesselor
