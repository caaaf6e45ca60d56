// Putting back a set of files whose save was cut off between its renames (file_set.h).
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "common/file_set.h"
#include "common/fingerprint.h"
#include "common/save_journal.h"
#include "common/whole_file.h"

namespace tesselor {
namespace {

struct Paths {
  std::string target;
  std::string temporary;
  std::string old;
  uint64_t fingerprint = 0;
};

// Larger than any file the program saves in a set.
constexpr uint64_t kLargestMember = uint64_t{64} << 20;

// Whether the file at `path` holds the content whose fingerprint the journal gives.
bool Holds(const std::string& path, uint64_t fingerprint) {
  std::vector<uint8_t> bytes;
  return ReadFileBytes(path, bytes, kLargestMember) == ReadResult::kRead &&
         Fingerprint(bytes) == fingerprint;
}

bool Exists(const std::string& path) {
  struct stat st {};
  return ::lstat(path.c_str(), &st) == 0;
}

bool SameFile(const std::string& a, const std::string& b) {
  struct stat sa {
  }, sb{};
  return ::lstat(a.c_str(), &sa) == 0 && ::lstat(b.c_str(), &sb) == 0 && sa.st_dev == sb.st_dev &&
         sa.st_ino == sb.st_ino;
}

std::string Failure(const std::string& what, const std::string& path) {
  return what + " " + path + ": " + std::strerror(errno);
}

// Makes one member old again; the reason when that failed. A member whose old copy is gone was
// put back before (the copies are removed only once the journal is gone).
std::string PutBackMember(const Paths& member) {
  if (!member.old.empty()) {
    if (Exists(member.old)) {
      // The old copy may still be a second link to the target itself (the rename never
      // happened); renaming a link over itself would leave both names.
      if (SameFile(member.old, member.target)) {
        ::unlink(member.old.c_str());
      } else if (::rename(member.old.c_str(), member.target.c_str()) != 0) {
        return Failure("Cannot put back", member.target);
      }
    }
  } else if (!Exists(member.temporary) && Exists(member.target)) {
    // A file new with this save: its temporary file is gone, so it was renamed into place. It
    // is removed only when it holds what the save wrote, never a file of the user's.
    if (!Holds(member.target, member.fingerprint))
      return member.target + " was left as it is: it is not the file that save wrote";
    if (::unlink(member.target.c_str()) != 0 && errno != ENOENT)
      return Failure("Cannot remove", member.target);
  }
  if (Exists(member.temporary)) ::unlink(member.temporary.c_str());
  return {};
}

std::string RecoverJournal(const std::string& folder, const std::string& journalName,
                           const std::string& firstName) {
  const std::string journalPath = (std::filesystem::path(folder) / journalName).string();
  std::vector<uint8_t> bytes;
  std::string why;
  std::optional<SaveJournal> journal;
  if (ReadFileBytes(journalPath, bytes, kLargestJournal) != ReadResult::kRead) {
    why = "it cannot be read";
  } else if (journal = ParseSaveJournal(bytes, &why); journal) {
    if (journal->members.front().target != firstName) {
      why = "it does not begin with the file it is named after";
      journal.reset();
    }
  }
  if (!journal) {
    return "The save journal " + journalPath + " was left alone: " + why +
           ". The files it names may not all be from the same save.";
  }
  std::vector<std::string> names;
  std::vector<std::string> faults;
  for (const JournalMember& entry : journal->members) {
    const auto at = [&folder](const std::string& name) {
      return name.empty() ? name : (std::filesystem::path(folder) / name).string();
    };
    Paths member{at(entry.target), at(entry.temporary), at(entry.old), entry.fingerprint};
    names.push_back(member.target);
    if (std::string fault = PutBackMember(member); !fault.empty()) faults.push_back(fault);
  }
  std::string list;
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (i > 0) list += i + 1 == names.size() ? " and " : ", ";
    list += names[i];
  }
  if (!faults.empty()) {
    std::string text = "A save of " + list + " was cut off, and not every file could be put back:";
    for (const std::string& fault : faults) text += "\n  " + fault;
    return text + "\nThe other files are as they were before that save. The journal " +
           journalPath + " is kept, so this is tried again.";
  }
  ::unlink(journalPath.c_str());
  return "A save of " + list + " was cut off before it was complete; " + list +
         (names.size() == 1 ? " was" : " were") + " put back as before that save.";
}

}  // namespace

std::vector<std::string> RecoverFileSets(const std::string& folder) {
  std::vector<std::string> notices;
  std::error_code error;
  std::vector<std::pair<std::string, std::string>> journals;
  for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end;
       it.increment(error)) {
    const std::string name = it->path().filename().string();
    if (std::optional<std::string> first = JournaledName(name); first)
      journals.emplace_back(name, *first);
  }
  for (const auto& [name, first] : journals) notices.push_back(RecoverJournal(folder, name, first));
  return notices;
}

}  // namespace tesselor
