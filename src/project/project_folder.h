// A disassembly project: a folder with a build script and assembler sources, whose data files
// the build lays out into the ROM image. Nothing is configured: the folder is recognised by its
// build script and sources, and its data files are found by walking it.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace tesselor::project {

// The build scripts a project folder is recognised by.
inline constexpr const char* kBuildScripts[] = {"build.lua", "build.sh", "build.bat"};

// Whether `folder` holds a build script and at least one .asm source.
bool IsProjectFolder(const std::filesystem::path& folder);

// The nearest folder holding `file` or one of its parents that is a project folder.
std::optional<std::filesystem::path> FindProjectFolder(const std::filesystem::path& file);

// One data file of a project: its path relative to the project folder ('/'-separated) and its
// bytes as read.
struct DataFile {
  std::string relative;
  std::vector<uint8_t> bytes;
};

// The folders that hold other editors' own project and configuration files, never the game's
// data: they are not read.
bool IsEditorFolder(const std::string& name);

// Data files larger than this are not game streams (built images, archives) and are not read.
inline constexpr std::uintmax_t kLargestDataFile = 4u << 20;

// Every data file under `root`: regular files only (symbolic links are not followed, so nothing
// outside the folder is read), without the assembler sources and scripts, the editors' folders,
// the files of `exclude` (the ROM image itself) and files over kLargestDataFile. Sorted by path.
// Files that cannot be read are left out.
std::vector<DataFile> ListDataFiles(const std::filesystem::path& root,
                                    const std::vector<std::filesystem::path>& exclude = {});

}  // namespace tesselor::project
