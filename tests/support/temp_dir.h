// A fresh directory under the system's temporary directory, removed with everything in it when
// the object goes out of scope. Tests that write files work inside one.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace tesselor::testing {

class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::filesystem::path& path() const { return path_; }
  // The path of `name` inside the directory, as a string.
  std::string File(const std::string& name) const { return (path_ / name).string(); }

 private:
  std::filesystem::path path_;
};

void WriteFileBytes(const std::string& path, const std::vector<uint8_t>& bytes);
std::vector<uint8_t> ReadFileBytes(const std::string& path);

}  // namespace tesselor::testing
