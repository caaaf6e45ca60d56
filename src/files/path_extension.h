// File-name extensions of the last path component. Both '/' and '\' separate components, so
// paths typed the Windows way behave as native ones.
#pragma once

#include <optional>
#include <string>

namespace tesselor {

// The text after the last '.' of the last component; nothing when that component has no '.',
// or its only '.' is the first character of the path.
std::optional<std::string> Extension(const std::string& path);

// `path` with the text after the last '.' of its last component replaced by `ext`, or with '.'
// and `ext` appended when the component has none.
std::string WithExtension(std::string path, const std::string& ext);

}  // namespace tesselor
