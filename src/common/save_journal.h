// The journal a set of files being replaced together leaves beside its first file, so that a
// save cut off between the renames (the program killed, the machine stopped) can be put back
// whole. It is a short text file named ".FIRST.tesselor-journal":
//   tesselor save journal 1
//   member<TAB>TARGET<TAB>TEMPORARY<TAB>OLD<TAB>FINGERPRINT
//   ...
//   end
// one member line per file of the set: the file's name, the name of its new content waiting to
// be renamed over it, the name of a second link to its old content ("-" when the file did not
// exist before the save) and the fingerprint of the new content (16 hex digits), so that a file
// new with the save is removed only when it holds what the save wrote. Every name is a plain name
// in the journal's own folder, so a journal (which is read from disk like any other input) can
// never make the program touch a file elsewhere; a temporary or old name must also be one the set
// writer would have made for its target, so a journal cannot rename one of the user's files over
// another.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tesselor {

inline constexpr const char* kJournalSuffix = ".tesselor-journal";
inline constexpr const char* kOldCopyInfix = ".tesselor-old";
// More than any set the program writes, few enough that a damaged journal stays cheap to read.
inline constexpr std::size_t kMostJournalMembers = 64;
inline constexpr std::size_t kLargestJournal = 64 * 1024;

struct JournalMember {
  std::string target;        // the file's name
  std::string temporary;     // its new content
  std::string old;           // its old content, empty when the file did not exist
  uint64_t fingerprint = 0;  // of the new content (common/fingerprint.h)
};

struct SaveJournal {
  std::vector<JournalMember> members;
};

// ".NAME.tesselor-journal" for the set whose first file is named `firstName`.
std::string JournalName(std::string_view firstName);
// The name of the set's first file when `name` is a journal's name, else nothing.
std::optional<std::string> JournaledName(std::string_view name);

// A name of one file in a folder: not empty, not "." or "..", no '/', and none of the
// characters the journal separates with (NUL, tab, line break).
bool IsPlainName(std::string_view name);

std::vector<uint8_t> FormatSaveJournal(const SaveJournal& journal);

// The journal in `bytes`, or nothing (with the reason in `why`) when it is not one this
// program wrote whole: a bad header, a missing end line, a name that is not plain, a temporary
// or old name that does not belong to its target, the same target twice, no members or too many.
std::optional<SaveJournal> ParseSaveJournal(std::span<const uint8_t> bytes,
                                            std::string* why = nullptr);

}  // namespace tesselor
