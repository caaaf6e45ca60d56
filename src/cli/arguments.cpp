#include "cli/arguments.h"

namespace tesselor::cli {
namespace {

constexpr OptionSpec kHelp{"--help", "-h", false};

const OptionSpec* FindSpec(std::string_view word, std::span<const OptionSpec> specs) {
  if (word == kHelp.name || word == kHelp.alias) return &kHelp;
  for (const OptionSpec& spec : specs)
    if (word == spec.name || (!spec.alias.empty() && word == spec.alias)) return &spec;
  return nullptr;
}

}  // namespace

ParsedArguments ParseArguments(std::span<const std::string> words,
                               std::span<const OptionSpec> specs) {
  Arguments arguments;
  bool optionsEnded = false;
  for (size_t i = 0; i < words.size(); ++i) {
    const std::string& word = words[i];
    if (optionsEnded || word.size() < 2 || word[0] != '-') {
      arguments.positional.push_back(word);
      continue;
    }
    if (word == "--") {
      optionsEnded = true;
      continue;
    }
    // "--zoom=2" is "--zoom 2".
    const size_t equals = word.find('=');
    const std::string name = word.substr(0, equals);
    const OptionSpec* spec = FindSpec(name, specs);
    if (spec == nullptr) return {std::nullopt, "unknown option " + name};
    const std::string longName(spec->name);
    if (!spec->takesValue) {
      if (equals != std::string::npos) return {std::nullopt, longName + " takes no value"};
      arguments.switches.insert(longName);
      continue;
    }
    if (equals != std::string::npos) {
      arguments.values[longName] = word.substr(equals + 1);
    } else if (i + 1 < words.size()) {
      arguments.values[longName] = words[++i];
    } else {
      return {std::nullopt, longName + " needs a value"};
    }
  }
  return {std::move(arguments), {}};
}

}  // namespace tesselor::cli
