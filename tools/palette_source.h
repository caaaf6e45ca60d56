// The pictures' palette, read from a text file of "INDEX RED GREEN BLUE [NAME]" lines. Named
// entries are the colours the other sources refer to; "clear" always names index 0, the
// transparent index of every sprite.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "common/screen_palette.h"
#include "diagnostics.h"
#include "text_lines.h"

namespace tesselor::tools {

struct NamedPalette {
  ScreenPalette colours{};
  std::map<std::string, uint8_t> names;

  // A colour name, or an index written as a number 0-255.
  std::optional<uint8_t> Find(const std::string& word) const;
};

bool ParsePalette(const std::vector<SourceLine>& lines, const std::string& file,
                  NamedPalette& palette, Diagnostics& diagnostics);

}  // namespace tesselor::tools
