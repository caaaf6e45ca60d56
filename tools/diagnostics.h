// Error messages of the picture generator, each naming the source file and line, collected so
// that one run reports every mistake in the sources.
#pragma once

#include <string>
#include <vector>

namespace tesselor::tools {

struct Diagnostics {
  std::vector<std::string> errors;

  void Error(const std::string& file, int line, const std::string& message) {
    errors.push_back(file + ":" + std::to_string(line) + ": " + message);
  }
  bool ok() const { return errors.empty(); }
};

}  // namespace tesselor::tools
