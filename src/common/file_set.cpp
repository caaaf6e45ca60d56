#include "common/file_set.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "common/fingerprint.h"
#include "common/save_journal.h"
#include "common/whole_file.h"
#include "common/write_target.h"

namespace tesselor {
namespace {

FileSetHook& Hook() {
  static FileSetHook hook;
  return hook;
}

void Step(FileSetStep step, std::size_t member) {
  if (Hook()) Hook()(step, member);
}

std::string NameOf(const std::string& path) {
  return std::filesystem::path(path).filename().string();
}

std::string InFolder(const std::string& folder, const std::string& name) {
  return (std::filesystem::path(folder) / name).string();
}

std::string SystemError(const std::string& what, const std::string& path) {
  return what + " " + path + ": " + std::strerror(errno);
}

// The renames and removals in a folder reach the disk.
bool SyncFolder(const std::string& folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return false;
  const bool synced = ::fsync(fd) == 0;
  ::close(fd);
  return synced;
}

// "a", "a and b", "a, b and c"
std::string ListOf(const std::vector<std::string>& names) {
  std::string text;
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (i > 0) text += i + 1 == names.size() ? " and " : ", ";
    text += names[i];
  }
  return text;
}

std::string AsTheyWere(const std::vector<std::string>& paths) {
  return ListOf(paths) + (paths.size() == 1 ? " is" : " are") + " as " +
         (paths.size() == 1 ? "it was" : "they were");
}

bool CopyWhole(const std::string& from, const std::string& to) {
  std::error_code error;
  std::filesystem::copy_file(from, to, std::filesystem::copy_options::overwrite_existing, error);
  if (error) return false;
  const int fd = ::open(to.c_str(), O_RDONLY | O_CLOEXEC);
  const bool synced = fd >= 0 && ::fsync(fd) == 0;
  if (fd >= 0) ::close(fd);
  return synced;
}

// A second name for the content now at `path` (a copy where the file system has no links), so
// the file can be put back after its replacement. `old` stays empty when there is no file.
std::string KeepOldCopy(const std::string& path, std::string& old) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0)
    return errno == ENOENT ? "" : SystemError("Cannot read", path);
  std::string name = ".";
  name += NameOf(path);
  name += kOldCopyInfix;
  name += ".XXXXXX";
  std::string candidate = InFolder(FolderOfFile(path), name);
  const int fd = ::mkstemp(candidate.data());
  if (fd < 0) return SystemError("Cannot create a file beside", path);
  ::close(fd);
  ::unlink(candidate.c_str());
  if (::link(path.c_str(), candidate.c_str()) != 0 && !CopyWhole(path, candidate)) {
    ::unlink(candidate.c_str());
    return SystemError("Cannot keep the old content of", path);
  }
  old = candidate;
  return {};
}

struct Member {
  WriteTarget target;  // locked from its preparation until the set is saved or put back
  std::string path;
  std::string temporary;
  std::string old;  // empty when the file did not exist
  uint64_t fingerprint = 0;
  bool replaced = false;
};

SaveJournal JournalOf(const std::vector<Member>& members) {
  SaveJournal journal;
  for (const Member& member : members) {
    journal.members.push_back({NameOf(member.path), NameOf(member.temporary),
                               member.old.empty() ? std::string() : NameOf(member.old),
                               member.fingerprint});
  }
  return journal;
}

std::string WriteJournal(const std::string& journalPath, const std::vector<Member>& members) {
  const std::vector<uint8_t> bytes = FormatSaveJournal(JournalOf(members));
  std::string temporary;
  WriteOutcome prepared = PrepareReplacement(journalPath, bytes, temporary);
  if (!prepared.ok) return prepared.error;
  if (::rename(temporary.c_str(), journalPath.c_str()) != 0) {
    std::string error = SystemError("Cannot write", journalPath);
    ::unlink(temporary.c_str());
    return error;
  }
  if (!SyncFolder(FolderOfFile(journalPath)))
    return SystemError("Cannot flush the folder of", journalPath);
  return {};
}

void RemoveLeftovers(const std::vector<Member>& members) {
  for (const Member& member : members) {
    if (!member.replaced && !member.temporary.empty()) ::unlink(member.temporary.c_str());
    if (!member.replaced && !member.old.empty()) ::unlink(member.old.c_str());
  }
}

// Puts back one replaced member; the reason when it could not be.
std::string PutBack(Member& member, std::size_t index) {
  Step(FileSetStep::kRollBack, index);
  if (member.old.empty()) {
    if (::unlink(member.path.c_str()) != 0 && errno != ENOENT)
      return SystemError("Cannot remove", member.path);
  } else if (::rename(member.old.c_str(), member.path.c_str()) != 0) {
    return SystemError("Cannot put back", member.path);
  }
  member.replaced = false;
  member.old.clear();
  return {};
}

// Undoes a set save whose journal is written and some of whose members were replaced. The text for
// the user says what state every file is in.
std::string RollBack(std::vector<Member>& members, const std::string& journalPath) {
  std::vector<std::string> failures;
  for (std::size_t i = members.size(); i-- > 0;) {
    if (!members[i].replaced) continue;
    if (std::string why = PutBack(members[i], i); !why.empty()) failures.push_back(why);
  }
  RemoveLeftovers(members);
  std::vector<std::string> all;
  for (const Member& member : members) all.push_back(member.path);
  if (failures.empty()) {
    ::unlink(journalPath.c_str());
    SyncFolder(FolderOfFile(journalPath));
    return "Nothing was saved: " + AsTheyWere(all) + ".";
  }
  std::string text =
      "The save stopped part way and could not be wholly undone (" + ListOf(failures) + "):";
  for (const Member& member : members) {
    text += "\n  " + member.path + (member.replaced ? " is new" : " is as it was");
    if (member.replaced && !member.old.empty())
      text += "; its old content is kept in " + member.old;
  }
  text +=
      "\nThe files will be put back as they were when a file of this folder is next opened "
      "or saved.";
  return text;
}

std::string Outcome(bool ok, const std::string& why) {
  return ok ? std::string() : why;
}

WriteOutcome Failed(std::string error, std::string state) {
  return WriteOutcome{false, error + "\n" + state};
}

// Rolls a set save back after a failed rename; the files it could not put back are listed as
// written, since they are new.
WriteOutcome Undone(const std::string& error, std::vector<Member>& members,
                    const std::string& journalPath, BackupLog* backups) {
  const std::string state = RollBack(members, journalPath);
  for (const Member& member : members) {
    if (member.replaced && backups != nullptr) backups->written.push_back(member.path);
  }
  return Failed(error, state);
}

}  // namespace

void SetFileSetHookForTesting(FileSetHook hook) {
  Hook() = std::move(hook);
}

std::string FolderOfFile(const std::string& path) {
  const std::filesystem::path parent = std::filesystem::path(path).parent_path();
  return parent.empty() ? std::string(".") : parent.string();
}

WriteOutcome WriteFileSet(std::span<const FileContent> files, BackupLog* backups,
                          std::vector<std::string>* recovered) {
  if (files.empty()) return WriteOutcome{true, {}};
  const std::string first = ResolveLinks(files[0].path);
  const std::string folder = FolderOfFile(first);
  // A set cut off before is made whole before this one starts.
  std::vector<std::string> notices = RecoverFileSets(folder);
  if (recovered != nullptr) recovered->insert(recovered->end(), notices.begin(), notices.end());
  if (files.size() == 1)
    return WriteFileAtomically(files[0].path, files[0].bytes, backups, files[0].expected);
  for (const FileContent& file : files) {
    if (FolderOfFile(ResolveLinks(file.path)) != folder)
      return WriteOutcome{false, "The files of a set must lie in one folder: " + file.path};
  }
  const std::string journalPath = InFolder(folder, JournalName(NameOf(first)));
  std::vector<Member> members(files.size());
  std::vector<std::string> all;
  for (std::size_t i = 0; i < files.size(); ++i) {
    // A link is followed: the file it names is replaced and the link stays.
    members[i].path = ResolveLinks(files[i].path);
    members[i].fingerprint = Fingerprint(files[i].bytes);
    all.push_back(files[i].path);
  }
  const std::string untouched = "Nothing was saved: " + AsTheyWere(all) + ".";
  // A journal of this set that the recovery had to keep still describes an earlier save that
  // is not put back; writing over it would lose what it knows.
  struct stat st {};
  if (::lstat(journalPath.c_str(), &st) == 0) {
    return Failed("An earlier save of these files was cut off and could not be put back (see " +
                      journalPath + ").",
                  untouched);
  }
  // Every file is checked before any is written or backed up.
  for (const FileContent& file : files) {
    if (std::string why = WhyNotWritable(file.path); !why.empty()) return Failed(why, untouched);
  }
  for (std::size_t i = 0; i < files.size(); ++i) {
    Step(FileSetStep::kPrepare, i);
    std::vector<std::string> linkNotices;  // the other names keep the old bytes; not repeated
    WriteOutcome prepared =
        PrepareTarget(files[i].path, files[i].expected, members[i].target, linkNotices);
    if (prepared.ok)
      prepared = WriteReplacement(members[i].target, files[i].bytes, members[i].temporary);
    std::string error = prepared.ok ? KeepOldCopy(members[i].path, members[i].old) : prepared.error;
    if (error.empty()) {
      WriteOutcome backup = KeepFirstBackup(files[i].path, backups);
      error = Outcome(backup.ok, backup.error + "\nThe backup could not be kept.");
    }
    if (!error.empty()) {
      RemoveLeftovers(members);
      WriteOutcome failed = Failed(error, untouched);
      failed.changedOnDisk = prepared.changedOnDisk;  // the caller may ask and write again
      return failed;
    }
  }
  Step(FileSetStep::kWriteJournal, 0);
  if (std::string error = WriteJournal(journalPath, members); !error.empty()) {
    ::unlink(journalPath.c_str());
    RemoveLeftovers(members);
    return Failed(error, untouched);
  }
  for (std::size_t i = 0; i < members.size(); ++i) {
    Step(FileSetStep::kRename, i);
    if (!MoveIntoPlace(members[i].temporary, members[i].target)) {
      std::string error = SystemError("Cannot write", members[i].path);
      return Undone(error, members, journalPath, backups);
    }
    members[i].replaced = true;
  }
  Step(FileSetStep::kRemoveJournal, 0);
  if (!SyncFolder(folder) || (::unlink(journalPath.c_str()) != 0 && errno != ENOENT)) {
    std::string error = SystemError("Cannot finish the save in", folder);
    return Undone(error, members, journalPath, backups);
  }
  SyncFolder(folder);
  for (std::size_t i = 0; i < members.size(); ++i) {
    Step(FileSetStep::kRemoveOld, i);
    if (!members[i].old.empty()) ::unlink(members[i].old.c_str());
    if (backups != nullptr) backups->written.push_back(members[i].path);
  }
  return WriteOutcome{true, {}};
}

}  // namespace tesselor
