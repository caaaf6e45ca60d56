#include "project/project_folder.h"

#include <algorithm>
#include <array>
#include <fstream>
#include <iterator>
#include <string_view>
#include <system_error>

namespace tesselor::project {
namespace fs = std::filesystem;
namespace {

// Sources, scripts and notes: never game data.
constexpr std::array<std::string_view, 12> kNotData = {
    ".asm", ".s", ".inc", ".lua", ".sh", ".bat", ".txt", ".md", ".py", ".exe", ".dll", ".bak"};

bool IsNotData(const fs::path& path) {
  std::string extension = path.extension().string();
  std::transform(extension.begin(), extension.end(), extension.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return std::find(kNotData.begin(), kNotData.end(), extension) != kNotData.end();
}

bool IsRegular(const fs::path& path) {
  std::error_code error;
  return fs::symlink_status(path, error).type() == fs::file_type::regular;
}

bool HasAsmSource(const fs::path& folder) {
  std::error_code error;
  for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
    if (it->path().extension() == ".asm" && IsRegular(it->path())) return true;
  }
  return false;
}

bool ReadWhole(const fs::path& path, std::vector<uint8_t>& bytes) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return !in.bad();
}

bool IsExcluded(const fs::path& path, const std::vector<fs::path>& exclude) {
  for (const fs::path& other : exclude) {
    std::error_code error;
    if (fs::equivalent(path, other, error)) return true;
  }
  return false;
}

}  // namespace

bool IsProjectFolder(const fs::path& folder) {
  bool script = false;
  for (const char* name : kBuildScripts) script = script || IsRegular(folder / name);
  return script && HasAsmSource(folder);
}

std::optional<fs::path> FindProjectFolder(const fs::path& file) {
  std::error_code error;
  fs::path folder = fs::absolute(file, error).parent_path();
  if (error) return std::nullopt;
  for (;;) {
    if (IsProjectFolder(folder)) return folder;
    if (!folder.has_relative_path()) return std::nullopt;  // the root
    folder = folder.parent_path();
  }
}

bool IsEditorFolder(const std::string& name) {
  return name.find("Projects") != std::string::npos || name.find("INI Files") != std::string::npos;
}

std::vector<DataFile> ListDataFiles(const fs::path& root, const std::vector<fs::path>& exclude) {
  std::vector<DataFile> files;
  std::error_code error;
  // Directory links are not followed by default; file links are skipped below.
  fs::recursive_directory_iterator it(root, fs::directory_options::skip_permission_denied, error);
  for (const fs::recursive_directory_iterator end; !error && it != end; it.increment(error)) {
    const fs::path& path = it->path();
    const fs::file_type type = it->symlink_status(error).type();
    if (error) break;
    if (type == fs::file_type::directory) {
      if (IsEditorFolder(path.filename().string())) it.disable_recursion_pending();
      continue;
    }
    if (type != fs::file_type::regular || IsNotData(path)) continue;
    if (it->file_size(error) > kLargestDataFile || error) {
      error.clear();
      continue;
    }
    if (IsExcluded(path, exclude)) continue;
    DataFile file{fs::relative(path, root, error).generic_string(), {}};
    if (error || !ReadWhole(path, file.bytes)) {
      error.clear();
      continue;
    }
    files.push_back(std::move(file));
  }
  std::sort(files.begin(), files.end(),
            [](const DataFile& a, const DataFile& b) { return a.relative < b.relative; });
  return files;
}

}  // namespace tesselor::project
