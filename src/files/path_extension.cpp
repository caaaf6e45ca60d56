#include "files/path_extension.h"

namespace tesselor {
namespace {

// Position of the extension's '.', or npos when the last component has none.
std::size_t ExtensionDot(const std::string& path) {
  std::size_t dot = path.find_last_of("./\\");
  if (dot == std::string::npos || path[dot] != '.' || dot == 0) return std::string::npos;
  return dot;
}

}  // namespace

std::optional<std::string> Extension(const std::string& path) {
  std::size_t dot = ExtensionDot(path);
  if (dot == std::string::npos) return std::nullopt;
  return path.substr(dot + 1);
}

std::string WithExtension(std::string path, const std::string& ext) {
  std::size_t dot = ExtensionDot(path);
  if (dot == std::string::npos) {
    path += '.';
  } else {
    path.erase(dot + 1);
  }
  path += ext;
  return path;
}

}  // namespace tesselor
