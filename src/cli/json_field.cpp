#include "cli/json_field.h"

#include <cctype>

namespace tesselor::cli {
namespace {

bool IsSpace(char c) {
  return std::isspace(static_cast<unsigned char>(c)) != 0;
}

// Reads the string starting at the quote `json[at]`; `at` ends after its closing quote. nullopt
// when the string does not end.
std::optional<std::string> ReadString(std::string_view json, std::size_t& at) {
  std::string text;
  for (++at; at < json.size(); ++at) {
    const char c = json[at];
    if (c == '"') {
      ++at;
      return text;
    }
    if (c != '\\') {
      text += c;
      continue;
    }
    if (++at >= json.size()) return std::nullopt;
    switch (json[at]) {
      case 'n':
        text += '\n';
        break;
      case 't':
        text += '\t';
        break;
      case 'u':
        text += "\\u";
        break;
      default:
        text += json[at];  // \" \\ \/
    }
  }
  return std::nullopt;
}

}  // namespace

std::optional<std::string> TopLevelString(std::string_view json, std::string_view key) {
  int depth = 0;
  char previous = 0;  // the last punctuation seen in the outermost object
  std::string lastKey;
  for (std::size_t at = 0; at < json.size();) {
    const char c = json[at];
    if (IsSpace(c)) {
      ++at;
      continue;
    }
    if (c == '"') {
      std::optional<std::string> text = ReadString(json, at);
      if (!text) return std::nullopt;
      if (depth != 1) continue;
      if (previous == '{' || previous == ',') {
        lastKey = *text;
        previous = 'k';
      } else if (previous == ':' && lastKey == key) {
        return text;
      } else {
        previous = 'v';
      }
      continue;
    }
    if (c == '{' || c == '[') {
      if (depth == 1 && previous == ':' && lastKey == key) return std::nullopt;
      if (depth == 0 && c != '{') return std::nullopt;
      ++depth;
    } else if (c == '}' || c == ']') {
      if (--depth <= 0) return std::nullopt;
    } else if (depth == 1 && (c == ':' || c == ',')) {
      previous = c;
    } else if (depth == 1 && previous == ':' && lastKey == key) {
      return std::nullopt;  // a number, true, false or null
    } else if (depth == 0) {
      return std::nullopt;
    }
    if (depth == 1 && c == '{') previous = '{';
    ++at;
  }
  return std::nullopt;
}

}  // namespace tesselor::cli
