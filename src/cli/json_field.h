// Reading one field back from the small JSON documents the command line writes (an export's
// level.json), without a general parser: only the outermost object's fields are looked at.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tesselor::cli {

// The string value of the field `key` of the outermost object of `json`; nullopt when the text
// is no object, has no such field, or its value is not a string. Escapes other than \uXXXX are
// undone; \uXXXX is kept as written.
std::optional<std::string> TopLevelString(std::string_view json, std::string_view key);

}  // namespace tesselor::cli
