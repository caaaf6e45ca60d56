// The words after the subcommand: positional arguments, options that take a value and switches,
// checked against what the subcommand accepts.
#pragma once

#include <map>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tesselor::cli {

// What a subcommand accepts. An option's long name may have a one-letter alias ("-o").
struct OptionRule {
  std::string_view name;   // "--level"
  std::string_view alias;  // "-o", or empty
  bool takesValue = false;
};

struct Arguments {
  std::vector<std::string> positional;
  std::map<std::string, std::string, std::less<>> values;  // by long name
  std::set<std::string, std::less<>> switches;             // by long name

  bool Has(std::string_view name) const { return switches.contains(name) || values.contains(name); }
  std::string Value(std::string_view name) const {
    const auto found = values.find(name);
    return found == values.end() ? std::string() : found->second;
  }
};

struct ParsedArguments {
  std::optional<Arguments> arguments;
  std::string error;  // why the words are refused, when `arguments` is empty
};

// Words starting with '-' must be options of `rules`; "--help" is always accepted as a switch,
// and "--" ends the options.
ParsedArguments ParseArguments(std::span<const std::string> words,
                               std::span<const OptionRule> rules);

}  // namespace tesselor::cli
