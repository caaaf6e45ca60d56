// Numbers as the program's messages write them: addresses and words in hexadecimal, upper case.
#pragma once

#include <cstdint>
#include <string>

namespace tesselor {

// "0x1F"; with `digits`, at least that many digits ("0x001F").
std::string HexText(uint32_t value, int digits = 0);
// The digits alone: "1F", "001F".
std::string HexDigits(uint32_t value, int digits = 0);

}  // namespace tesselor
