// The fields of an object definition list. A field is the text after the next colon, blanks
// skipped, up to the carriage return that ends its line; whatever precedes the colon (a label,
// the line feed of the line before) is ignored. Values are 1-255 characters long.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace tesselor {

constexpr std::size_t kLongestFieldValue = 255;

// atoi's reading: an optional sign and decimal digits up to the first other character; 0 when
// the value does not begin with a number. Values beyond 32 bits saturate.
int32_t DecimalValue(std::string_view value);
// Every hexadecimal digit in the value, left to right; other characters are ignored, so $1A,
// 1a and 0x1A all read 0x1A. Only the low 32 bits are kept.
uint32_t HexValue(std::string_view value);

class DefinitionListFields {
 public:
  explicit DefinitionListFields(std::span<const uint8_t> bytes) : bytes_(bytes) {}

  // The next value; nothing when the bytes end before it does or it is empty or too long,
  // and Problem() then says which.
  std::optional<std::string_view> Next();

  const std::string& Problem() const { return problem_; }
  // The line (counted from 1) on which the last field began.
  int Line() const { return line_; }

 private:
  std::span<const uint8_t> bytes_;
  std::size_t position_ = 0;
  int line_ = 1;
  std::string problem_;
};

}  // namespace tesselor
