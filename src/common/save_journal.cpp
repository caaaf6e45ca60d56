#include "common/save_journal.h"

#include <algorithm>
#include <cstdio>

namespace tesselor {
namespace {

constexpr std::string_view kHeader = "tesselor save journal 1";
constexpr std::string_view kMemberTag = "member";
constexpr std::string_view kEnd = "end";
constexpr std::string_view kNoOld = "-";
constexpr std::size_t kLongestName = 255;
constexpr std::size_t kFingerprintDigits = 16;

bool StartsWith(std::string_view text, std::string_view prefix) {
  return text.size() >= prefix.size() && text.substr(0, prefix.size()) == prefix;
}

// ".TARGET.": how every temporary and old name the set writer makes for TARGET begins.
std::string HiddenPrefix(std::string_view target) {
  std::string prefix = ".";
  prefix += target;
  prefix += ".";
  return prefix;
}

bool BelongsTo(std::string_view name, std::string_view target) {
  return IsPlainName(name) && name.size() > target.size() + 2 &&
         StartsWith(name, HiddenPrefix(target));
}

bool IsOldCopyOf(std::string_view name, std::string_view target) {
  std::string prefix = HiddenPrefix(target);
  prefix += std::string_view(kOldCopyInfix).substr(1);  // ".T." + "tesselor-old"
  prefix += ".";
  return IsPlainName(name) && name.size() > prefix.size() && StartsWith(name, prefix);
}

// Splits `text` at `separator`; the last field runs to the end.
std::vector<std::string_view> Split(std::string_view text, char separator) {
  std::vector<std::string_view> fields;
  std::size_t start = 0;
  for (;;) {
    const std::size_t at = text.find(separator, start);
    if (at == std::string_view::npos) {
      fields.push_back(text.substr(start));
      return fields;
    }
    fields.push_back(text.substr(start, at - start));
    start = at + 1;
  }
}

std::optional<SaveJournal> Refuse(std::string* why, std::string reason) {
  if (why != nullptr) *why = std::move(reason);
  return std::nullopt;
}

std::string HexDigits(uint64_t value) {
  char text[kFingerprintDigits + 1];
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(value));
  return text;
}

bool ReadHex(std::string_view text, uint64_t& value) {
  if (text.size() != kFingerprintDigits) return false;
  value = 0;
  for (char c : text) {
    const int digit = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
    if (digit < 0) return false;
    value = value << 4 | static_cast<uint64_t>(digit);
  }
  return true;
}

// One member line's fields, checked; the reason when they are not a member.
std::string ReadMember(const std::vector<std::string_view>& fields, JournalMember& member) {
  if (fields.size() != 5 || fields[0] != kMemberTag) return "a line is not a member line";
  member.target = std::string(fields[1]);
  if (!IsPlainName(member.target)) return "a file's name is not a plain name in the folder";
  if (!BelongsTo(fields[2], member.target)) return "a temporary name does not belong to its file";
  member.temporary = std::string(fields[2]);
  if (fields[3] != kNoOld) {
    if (!IsOldCopyOf(fields[3], member.target)) return "an old copy does not belong to its file";
    member.old = std::string(fields[3]);
  }
  if (!ReadHex(fields[4], member.fingerprint)) return "a fingerprint is not 16 hex digits";
  return {};
}

}  // namespace

std::string JournalName(std::string_view firstName) {
  std::string name = ".";
  name += firstName;
  name += kJournalSuffix;
  return name;
}

std::optional<std::string> JournaledName(std::string_view name) {
  const std::string_view suffix = kJournalSuffix;
  if (name.size() <= suffix.size() + 1 || name.front() != '.' ||
      name.substr(name.size() - suffix.size()) != suffix)
    return std::nullopt;
  std::string first(name.substr(1, name.size() - suffix.size() - 1));
  if (!IsPlainName(first)) return std::nullopt;
  return first;
}

bool IsPlainName(std::string_view name) {
  if (name.empty() || name.size() > kLongestName || name == "." || name == "..") return false;
  return std::none_of(name.begin(), name.end(),
                      [](char c) { return c == '/' || c == '\0' || c == '\t' || c == '\n'; });
}

std::vector<uint8_t> FormatSaveJournal(const SaveJournal& journal) {
  std::string text(kHeader);
  text += '\n';
  for (const JournalMember& member : journal.members) {
    text += std::string(kMemberTag) + '\t' + member.target + '\t' + member.temporary + '\t' +
            (member.old.empty() ? std::string(kNoOld) : member.old) + '\t' +
            HexDigits(member.fingerprint) + '\n';
  }
  text += kEnd;
  text += '\n';
  return std::vector<uint8_t>(text.begin(), text.end());
}

std::optional<SaveJournal> ParseSaveJournal(std::span<const uint8_t> bytes, std::string* why) {
  if (bytes.size() > kLargestJournal) return Refuse(why, "the journal is too long");
  const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  std::vector<std::string_view> lines = Split(text, '\n');
  // A whole journal ends with "end" and its line break: the split leaves an empty last field.
  if (lines.size() < 3 || !lines.back().empty()) return Refuse(why, "the journal is cut short");
  lines.pop_back();
  if (lines.front() != kHeader) return Refuse(why, "the journal's first line is not its header");
  if (lines.back() != kEnd) return Refuse(why, "the journal has no end line");
  const std::size_t members = lines.size() - 2;
  if (members == 0 || members > kMostJournalMembers)
    return Refuse(why, "the journal names no files or too many");
  SaveJournal journal;
  for (std::size_t i = 1; i + 1 < lines.size(); ++i) {
    JournalMember member;
    if (std::string fault = ReadMember(Split(lines[i], '\t'), member); !fault.empty())
      return Refuse(why, fault);
    for (const JournalMember& earlier : journal.members) {
      if (earlier.target == member.target) return Refuse(why, "the journal names a file twice");
    }
    journal.members.push_back(std::move(member));
  }
  return journal;
}

}  // namespace tesselor
