// File-name extensions of the last path component. Both '/' and '\' separate components, so
// paths typed the Windows way behave as native ones.
#pragma once

#include <string>

namespace tesselor {

// True and the text after the last '.' of the last component in `out`; false when that
// component has no '.', or its only '.' is the first character of the path.
bool GetExtension(const std::string& path, std::string& out);

// Replaces the text after the last '.' of the last component by `ext`, or appends '.' and
// `ext` when the component has none.
void SetExtension(std::string& path, const std::string& ext);

}  // namespace tesselor
