// The emulator command of a play-test: a list of words, the first the program, in which {rom}
// and {state} stand for the ROM image and the save-state. It is never given to a shell: each word
// reaches the emulator whole, spaces, quotes and semicolons included.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tesselor {

// The settings the command comes from: "playtest/command" for the ROM alone (or for both when
// the other is not set), "playtest/commandWithState" when a save-state is open.
inline constexpr const char* kPlayTestCommandKey = "playtest/command";
inline constexpr const char* kPlayTestWithStateKey = "playtest/commandWithState";
// The emulator used when no command is set (Debian's blastem package).
inline constexpr const char* kDefaultEmulator = "blastem";

// Splits a command as a desktop entry's Exec line is split: spaces separate words, double quotes
// group (a backslash escapes ", \ inside them), single quotes group literally, a backslash outside
// quotes escapes the next character. nullopt when a quote is not closed.
std::optional<std::vector<std::string>> SplitCommandWords(std::string_view command);

struct PlayTestFiles {
  std::string romPath;
  std::string saveStatePath;  // empty when none is open
};

struct PlayTestPlan {
  std::vector<std::string> words;  // the program, then its arguments
  std::string problem;             // why nothing can be started; empty when `words` is set
};

// What to start: the command set for the files open, else `blastemPath` (when it was found) on
// the ROM, with a Genecyst save-state (".gs?", the format blastem's -s loads) when one is open.
PlayTestPlan PlanPlayTest(const std::optional<std::string>& command,
                          const std::optional<std::string>& commandWithState,
                          const std::string& blastemPath, const PlayTestFiles& files);

// How to set a command, for the messages.
extern const char* const kPlayTestHowToSet;

}  // namespace tesselor
