#include "common/hex_text.h"

namespace tesselor {

std::string HexDigits(uint32_t value, int digits) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string text;
  do {
    text.insert(text.begin(), kDigits[value & 15]);
    value >>= 4;
  } while (value != 0);
  if (static_cast<int>(text.size()) < digits) text.insert(0, size_t(digits) - text.size(), '0');
  return text;
}

std::string HexText(uint32_t value, int digits) {
  return "0x" + HexDigits(value, digits);
}

}  // namespace tesselor
