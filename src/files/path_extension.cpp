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

bool GetExtension(const std::string& path, std::string& out) {
  std::size_t dot = ExtensionDot(path);
  if (dot == std::string::npos) return false;
  out = path.substr(dot + 1);
  return true;
}

void SetExtension(std::string& path, const std::string& ext) {
  std::size_t dot = ExtensionDot(path);
  if (dot == std::string::npos) {
    path += '.';
  } else {
    path.erase(dot + 1);
  }
  path += ext;
}

}  // namespace tesselor
