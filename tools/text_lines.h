// Line-by-line reading of the generator's text sources. Blank lines are skipped. A command line
// whose first character is '#' is a comment; bitmap rows that follow a command (glyphs, shapes)
// are taken as they stand, so they may start with '#'. Words are separated by blanks and a
// word in double quotes may hold blanks.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace tesselor::tools {

struct SourceLine {
  int number = 0;    // 1-based line number in the file
  std::string text;  // the line without its end-of-line characters
};

// The file's lines that are not blank; nullopt when it cannot be read.
std::optional<std::vector<SourceLine>> ReadSourceLines(const std::string& path);

bool IsComment(const SourceLine& line);

// The words of a line; a quoted word loses its quotes. False on an unterminated quote.
bool SplitWords(const std::string& text, std::vector<std::string>& words);

// A whole decimal number in [low, high], or nullopt.
std::optional<int> ParseNumber(const std::string& word, int low, int high);

}  // namespace tesselor::tools
