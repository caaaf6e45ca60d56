// printf-style formatting of the editors' short status and panel texts.
#pragma once

#include <cstdio>
#include <string>

namespace tesselor {

template <typename... Args>
std::string FormatText(const char* format, Args... args) {
  char text[64];
  std::snprintf(text, sizeof text, format, args...);
  return text;
}

}  // namespace tesselor
